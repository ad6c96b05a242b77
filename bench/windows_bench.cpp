// The desktop program's hot paths, on an offscreen display.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "main_window.h"
#include "options_dialog.h"
#include "platform/messages.h"
#include "settings/language.h"
#include "start_window.h"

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
        start = std::make_unique<StartWindow>(language, dir.path());
        start->timer->stop();
        options = std::make_unique<OptionsDialog>(model, language);
        prog = std::make_unique<MainWindow>(language, *options, *start, messages, clipboard, dir.path() + "/Units",
                                            dir.path());
    }
    void showTable() {
        prog->chooser.view->setCurrentIndex(2);
        prog->refreshView();
    }
    QTemporaryDir dir;
    Language language;
    OptionsModel model;
    RecordingMessageBoxes messages;
    NullClipboard clipboard;
    std::unique_ptr<StartWindow> start;
    std::unique_ptr<OptionsDialog> options;
    std::unique_ptr<MainWindow> prog;
};

// One keystroke in the value box under the table of length (952 rows), automatic prefixes on:
// every row is converted, formatted and given its prefix, and the model announces the change.
void BM_TableKeystroke(benchmark::State &state) {
    Program p;
    p.options->autoPrefix->setChecked(true);
    p.showTable();
    const bool paint = state.range(0) != 0;
    if (paint) {
        p.prog->show();
        QCoreApplication::processEvents();
    }
    int i = 0;
    for (auto _ : state) {
        p.prog->table->value->setText(++i % 2 ? QStringLiteral("1500") : QStringLiteral("2,5"));
        if (paint) p.prog->table->list->viewport()->repaint();
    }
    state.counters["rows"] = p.prog->table->model->rowCount();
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
        Language language;
        OptionsModel model;
        StartWindow start(language, dir.path());
        OptionsDialog options(model, language);
        MainWindow prog(language, options, start, messages, clipboard, dir.path() + "/Units", dir.path());
        benchmark::DoNotOptimize(prog.compare->row(2).value->text());
    }
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond);

// Narrowing a unit box's list to the units matching one typed text.
void BM_UnitBoxNarrowing(benchmark::State &state) {
    Program p;
    for (auto _ : state) {
        p.prog->compare->row(1).unit->fill(QStringLiteral("mile"));
        p.prog->compare->row(1).unit->fill();
    }
}
BENCHMARK(BM_UnitBoxNarrowing)->Unit(benchmark::kMillisecond);

} // namespace
