#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "catalogue/categories.h"
#include "main_window.h"
#include "options_dialog.h"
#include "settings/profile_file.h"
#include "settings/ui_text.h"
#include "widgets.h"

namespace quantora {

int MainWindow::menuHeight() const {
    // A menu bar that the desktop shows outside the window takes no room from the client area.
    return menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
}

QString MainWindow::startConfigurationFile() const { return StartConfigurationPath(programFolder_); }

QString MainWindow::sessionFile() const {
    return QFileInfo(startConfigurationFile()).dir().filePath(QStringLiteral("Session.ini"));
}

namespace {
const QString kSession = QStringLiteral("Session");
}

void MainWindow::saveSession() const {
    ProfileFile f(sessionFile(), EncodingUtf16LE);
    // Built-in categories by key, so that a session survives a change of language.
    const QString category = chooser.category->currentText();
    const std::string key = CategoryKeyOf(category);
    f.WriteString(kSession, QStringLiteral("Category"), key.empty() ? category : QString::fromStdString(key));
    f.WriteInteger(kSession, QStringLiteral("View"), static_cast<int>(view_));
    const bool tableShown = view_ == View::Table || view_ == View::TableWithCompareUnit;
    for (int n = 1; n <= 3; ++n)
        f.WriteString(kSession, QStringLiteral("Unit%1").arg(n), compare->row(n).unit->currentText());
    f.WriteInteger(kSession, QStringLiteral("Row"), compare->drivingRow());
    f.WriteString(kSession, QStringLiteral("Value"), compare->row(compare->drivingRow()).value->text());
    f.WriteString(kSession, QStringLiteral("TableUnit"), tableShown ? table->description->text() : QString());
    f.WriteString(kSession, QStringLiteral("TableValue"), tableShown ? table->value->text() : QString());
    f.Flush();
}

void MainWindow::restoreSession() {
    if (!QFileInfo(sessionFile()).isFile()) return;
    const ProfileFile f(sessionFile());
    const QString stored = f.ReadString(kSession, QStringLiteral("Category"), QString());
    const std::string key = stored.toStdString();
    const QString category = IsBuiltinKey(key) ? DisplayTextOf(key, german()) : stored;
    const int view = f.ReadInteger(kSession, QStringLiteral("View"), -1);
    if (chooser.category->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0 || view < 0 ||
        view >= chooser.view->count())
        return; // a session of categories or languages that are gone: the designed start stands
    SetComboText(chooser.category, category);
    chooser.view->setCurrentIndex(view);
    chooser.view->setEditText(chooser.view->itemText(view));
    refreshView();
    if (view_ == View::Table || view_ == View::TableWithCompareUnit) {
        const QString unit = f.ReadString(kSession, QStringLiteral("TableUnit"), QString());
        for (int r = 0; r < table->model->rowCount(); ++r) {
            if (table->model->row(r).unitText() != unit) continue;
            table->selectRows({r});
            table->list->scrollTo(table->model->index(r, 0));
            table->value->setText(f.ReadString(kSession, QStringLiteral("TableValue"), table->value->text()));
            break;
        }
        return;
    }
    QStringList units;
    for (int n = 1; n <= 3; ++n)
        units << f.ReadString(kSession, QStringLiteral("Unit%1").arg(n), QString());
    compare->restore(units, f.ReadInteger(kSession, QStringLiteral("Row"), 1),
                     f.ReadString(kSession, QStringLiteral("Value"), QString()));
}

ConfigurationValues MainWindow::currentConfiguration() const {
    ConfigurationValues v;
    v.copyIntoMemo = compare->copyIntoMemo->isChecked();
    v.holdValue = table->holdValue->isChecked();
    v.columnWidths.clear();
    for (int c = 0; c < table->model->columnCount(); ++c)
        v.columnWidths.push_back(table->list->columnWidth(c));
    v.options = options_.model().values;
    v.window.maximised = isMaximized();
    v.window.clientWidth = width();
    v.window.clientHeight = height() - menuHeight();
    v.window.top = pos().y();
    v.window.left = pos().x();
    v.window.firstRowWidth = compare->row(1).panel->width();
    v.window.secondRowHeight = compare->row(2).panel->height();
    v.autosaveNever = menus.autosaveNever->isChecked();
    v.autosaveAlways = menus.autosaveAlways->isChecked();
    return v;
}

void MainWindow::saveConfiguration(const QString &fileName) {
    SaveConfigurationFile(fileName, currentConfiguration());
}

void MainWindow::loadConfiguration(const QString &fileName, bool atStart) {
    ConfigurationValues v = currentConfiguration();
    ScreenContext screen;
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        screen.screenWidth = primary->geometry().width();
        screen.screenHeight = primary->geometry().height();
        screen.availableAreas.push_back(primary->availableGeometry());
    }
    for (const QScreen *other : QGuiApplication::screens())
        if (other != QGuiApplication::primaryScreen()) screen.availableAreas.push_back(other->availableGeometry());
    screen.frameWidth = frameGeometry().width() - v.window.clientWidth;
    screen.frameHeight = frameGeometry().height() - v.window.clientHeight;
    screen.startUp = atStart;
    const LoadOutcome out = LoadConfigurationFile(fileName, v, screen);
    if (!out.loaded()) {
        // Nothing of a file that could not be read reaches the window.
        messages_.showError(LoadProblemMessage(out.problem, german()).toStdString());
        return;
    }

    compare->copyIntoMemo->setChecked(v.copyIntoMemo);
    table->holdValue->setChecked(v.holdValue);
    if (v.columnWidthsStored) {
        for (int c = 0; c < table->model->columnCount() && c < static_cast<int>(v.columnWidths.size()); ++c)
            table->list->setColumnWidth(c, v.columnWidths[static_cast<std::size_t>(c)]);
        table->columnWidthsChosen = true;
    }
    options_.model().load(v.options);
    options_.showOptions();

    switch (out.maximise) {
    case MaximiseRequest::AtFirstActivation:
        maximiseAtActivation = true;
        break;
    case MaximiseRequest::Now:
        setWindowState(windowState() | Qt::WindowMaximized);
        break;
    case MaximiseRequest::None:
        if (isMaximized()) setWindowState(windowState() & ~Qt::WindowMaximized);
        resize(v.window.clientWidth, v.window.clientHeight + menuHeight());
        move(v.window.left, v.window.top);
        break;
    }
    // The compare rows take their size from the window's through the page's layout, so their
    // stored sizes are not forced on them.

    menus.autosaveNever->setChecked(v.autosaveNever);
    menus.autosaveAlways->setChecked(v.autosaveAlways);
    applyLanguageEverywhere();
}

namespace {
QString runModally(QFileDialog &dialog) {
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}
} // namespace

QFileDialog *MainWindow::configurationDialog(bool save) {
    QFileDialog *&dialog = save ? saveConfigurationDialog : loadConfigurationDialog;
    if (!dialog) {
        dialog = new QFileDialog(this);
        dialog->setObjectName(save ? QStringLiteral("saveConfigurationDialog")
                                   : QStringLiteral("loadConfigurationDialog"));
        dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The open dialog takes a name that does not exist yet, too.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(QString::fromLatin1(ConfigurationDefaultSuffix));
        applyLanguageToFileDialogs();
    }
    return dialog;
}

void MainWindow::saveConfigurationWithDialog() {
    QFileDialog *dialog = configurationDialog(true);
    const QString name = runFileDialog ? runFileDialog(*dialog) : runModally(*dialog);
    if (!name.isEmpty()) saveConfiguration(name);
}

void MainWindow::loadConfigurationWithDialog() {
    QFileDialog *dialog = configurationDialog(false);
    const QString name = runFileDialog ? runFileDialog(*dialog) : runModally(*dialog);
    if (!name.isEmpty()) loadConfiguration(name);
}

void MainWindow::saveStartConfiguration() { saveConfiguration(startConfigurationFile()); }

void MainWindow::setAutosaveNever() {
    menus.autosaveNever->setChecked(true);
    menus.autosaveAlways->setChecked(false);
}

void MainWindow::setAutosaveAlways() {
    menus.autosaveAlways->setChecked(true);
    menus.autosaveNever->setChecked(false);
}

void MainWindow::userUnitsSaved(const QString &key, bool newCategory) {
    QComboBox *box = chooser.category;
    if (newCategory && box->findText(key, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QString text = box->currentText();
        box->addItem(key);
        if (box->currentText() != text) box->setEditText(text);
    }
    if (MainWindowKeyOf(box->currentText()) == MainWindowKeyOf(key)) refreshView();
}

} // namespace quantora
