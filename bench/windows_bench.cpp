// The desktop program's hot paths, on an offscreen display.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "platform/messages.h"
#include "toptionen.h"
#include "tprog.h"
#include "tstart.h"

namespace {

using namespace quantora;

void ensureApplication() {
    static std::unique_ptr<QApplication> app;
    if (app) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quantora-bench";
    static char *argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
}

class NullClipboard : public Clipboard {
public:
    void setText(const std::string &) override {}
};

struct Program {
    Program() {
        ensureApplication();
        start = std::make_unique<Tstart>(dir.path());
        start->Timer1->stop();
        options = std::make_unique<Toptionen>(*start);
        prog =
            std::make_unique<Tprog>(*start, *options, messages, clipboard, dir.path() + "/Units", dir.path());
        options->preview = [this] { prog->cb_kategorieChange(); };
    }
    void showTable() {
        prog->cb_anzeige->setCurrentIndex(2);
        prog->cb_kategorieChange();
    }
    QTemporaryDir dir;
    RecordingMessageBoxes messages;
    NullClipboard clipboard;
    std::unique_ptr<Tstart> start;
    std::unique_ptr<Toptionen> options;
    std::unique_ptr<Tprog> prog;
};

// One keystroke in ed_list with the table of length (952 rows) and automatic prefixes on:
// every row is converted, formatted and given its prefix, and the model announces the change.
void BM_TableKeystroke(benchmark::State &state) {
    Program p;
    p.options->cb_autopref->setChecked(true);
    p.showTable();
    const bool paint = state.range(0) != 0;
    if (paint) {
        p.prog->show();
        QCoreApplication::processEvents();
    }
    int i = 0;
    for (auto _ : state) {
        p.prog->ed_list->setText(++i % 2 ? QStringLiteral("1500") : QStringLiteral("2,5"));
        if (paint) p.prog->list->viewport()->repaint();
    }
    state.counters["rows"] = p.prog->listModel->rowCount();
}
BENCHMARK(BM_TableKeystroke)->Arg(0)->Arg(1)->ArgName("paint")->Unit(benchmark::kMillisecond);

// Switching to the table view of length: load, build 952 rows, compute and select the first.
void BM_SwitchToTableView(benchmark::State &state) {
    Program p;
    for (auto _ : state)
        p.showTable();
}
BENCHMARK(BM_SwitchToTableView)->Unit(benchmark::kMillisecond);

// Start to main window constructed (without the start picture's designed delay): the start
// window, the options dialog and the main window with its first view.
void BM_StartToMainWindow(benchmark::State &state) {
    ensureApplication();
    QTemporaryDir dir;
    RecordingMessageBoxes messages;
    NullClipboard clipboard;
    for (auto _ : state) {
        Tstart start(dir.path());
        Toptionen options(start);
        Tprog prog(start, options, messages, clipboard, dir.path() + "/Units", dir.path());
        benchmark::DoNotOptimize(prog.te_wert2->text());
    }
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond);

// Narrowing a unit box's list to the units matching one typed text.
void BM_UnitBoxNarrowing(benchmark::State &state) {
    Program p;
    for (auto _ : state) {
        p.prog->ComboFuellen(p.prog->te_einheit1, QStringLiteral("mile"));
        p.prog->ComboFuellen(p.prog->te_einheit1, QString());
    }
}
BENCHMARK(BM_UnitBoxNarrowing)->Unit(benchmark::kMillisecond);

} // namespace
