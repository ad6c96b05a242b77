/*
 * Saves and loads the main window's configuration, switches the language of every window, and
 * opens the user-units dialog. CurrentConfiguration gathers the widgets of this window and of the
 * options dialog into one ConfigurationValues. Saving hands that to SaveConfigurationFile. Loading
 * starts from the same values, lets LoadConfigurationFile change them with the screen's size in
 * view, then writes them back to widgets and window geometry, and finally runs sprachealles. The
 * two file dialogs are made on first use by konfigDialog and run either modally or through
 * runFileDialog.
 */
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "catalogue/categories.h"
#include "info_window.h"
#include "settings/configuration.h"
#include "toptionen.h"
#include "tprog.h"
#include "tstart.h"
#include "user_units_dialog.h"

namespace quantora {

// ---- Configurations ----------------------------------------------------------------------------

int Tprog::menuHeight() const {
    // A menu bar that the desktop shows outside the window takes no room from the client area.
    return menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
}

// The start file's path is derived only from the program folder, so every start-up reads the same
// file.
QString Tprog::StartConfigurationFile() const { return StartConfigurationPath(programFolder_); }

// The height excludes the menu bar, so a later load can add menuHeight back and get the same outer
// height: height 600 with a 22-pixel menu is stored as 578 and later resized to 578 + 22.
ConfigurationValues Tprog::CurrentConfiguration() const {
    ConfigurationValues v;
    v.cb_insmemo = cb_insmemo->isChecked();
    v.einheit_festhalten = einheit_festhalten->isChecked();
    // The list is cleared so that it holds exactly one width per model column, in column order.
    v.columnWidths.clear();
    for (int c = 0; c < listModel->columnCount(); ++c)
        v.columnWidths.push_back(list->columnWidth(c));
    v.options = options_.state();
    v.window.maximised = isMaximized();
    v.window.clientWidth = width();
    v.window.clientHeight = height() - menuHeight();
    v.window.top = pos().y();
    v.window.left = pos().x();
    v.window.panel3Width = Panel3->width();
    v.window.panel4Height = Panel4->height();
    v.autosaveNie = m_konfig_autosave_nie->isChecked();
    v.autosaveAlles = m_konfig_autosave_alles->isChecked();
    return v;
}

void Tprog::KonfigurationSpeichern(QObject * /*sender*/, const QString &fileName) {
    SaveConfigurationFile(fileName, CurrentConfiguration());
}

void Tprog::KonfigurationLaden(QObject *caller, const QString &fileName) {
    // The current state is the starting point: values the loader leaves alone are written back to
    // the widgets unchanged.
    ConfigurationValues v = CurrentConfiguration();
    ScreenContext screen;
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        screen.screenWidth = primary->geometry().width();
        screen.screenHeight = primary->geometry().height();
    }
    // Frame size is the outer frame minus the stored client size. A frame 820 wide around a client
    // 800 wide gives 20; the height difference also takes in the menu bar.
    screen.frameWidth = frameGeometry().width() - v.window.clientWidth;
    screen.frameHeight = frameGeometry().height() - v.window.clientHeight;
    // Only a load requested by the start window counts as the start-up load.
    screen.startUp = caller == &start_;
    const LoadOutcome out = LoadConfigurationFile(fileName, v, screen);

    cb_insmemo->setChecked(v.cb_insmemo);
    einheit_festhalten->setChecked(v.einheit_festhalten);
    // Only columns that exist both in the model and in the file get a width; any extra on either
    // side is ignored.
    for (int c = 0; c < listModel->columnCount() && c < static_cast<int>(v.columnWidths.size()); ++c)
        list->setColumnWidth(c, v.columnWidths[static_cast<std::size_t>(c)]);
    options_.applyState(v.options, out.clickedRadioButtons);

    // AtFirstActivation only sets Tag to 0; the maximising itself happens at the next activation.
    // With None, a maximised window is restored first, so that resize and move act on its normal
    // geometry.
    switch (out.maximise) {
    case MaximiseRequest::AtFirstActivation:
        Tag = 0;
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
    // Panel3 and Panel4 are rows of the compare page; the page's layout gives them their size
    // from the window's, so their stored sizes are not forced on them.

    m_konfig_autosave_nie->setChecked(v.autosaveNie);
    m_konfig_autosave_alles->setChecked(v.autosaveAlles);
    // Runs last, so captions and lists are rebuilt after a load; this also resets the category and
    // view to their first entries.
    sprachealles();
}

namespace {
// Gives an empty name on cancel or when nothing is selected; the callers then do nothing.
QString execFileDialog(QFileDialog &dialog) {
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}
} // namespace

QFileDialog *Tprog::konfigDialog(bool save) {
    // A reference to the member pointer, so a dialog made here is stored in sd_konfig or od_konfig
    // and reused by later calls.
    QFileDialog *&dialog = save ? sd_konfig : od_konfig;
    if (!dialog) {
        dialog = new QFileDialog(this);
        dialog->setObjectName(save ? QStringLiteral("sd_konfig") : QStringLiteral("od_konfig"));
        dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The open dialog takes a name that does not exist yet, too.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(QString::fromLatin1(ConfigurationDefaultSuffix));
        // Called after creation because konfigDialogTexts skips dialogs that do not exist yet.
        konfigDialogTexts();
    }
    return dialog;
}

void Tprog::KonfigurationSpeichernDialog() {
    QFileDialog *dialog = konfigDialog(true);
    // When runFileDialog is set it replaces the modal exec.
    const QString name = runFileDialog ? runFileDialog(*dialog) : execFileDialog(*dialog);
    if (!name.isEmpty()) KonfigurationSpeichern(m_konfig_save, name);
}

void Tprog::KonfigurationLadenDialog() {
    QFileDialog *dialog = konfigDialog(false);
    const QString name = runFileDialog ? runFileDialog(*dialog) : execFileDialog(*dialog);
    // m_konfig_open as the caller makes this a load that is not the start-up one.
    if (!name.isEmpty()) KonfigurationLaden(m_konfig_open, name);
}

void Tprog::m_konfig_alsstartClick() { KonfigurationSpeichern(m_konfig_alsstart, StartConfigurationFile()); }

// The two autosave actions behave as a pair: checking one always clears the other.
void Tprog::m_konfig_autosave_nieClick() {
    m_konfig_autosave_nie->setChecked(true);
    m_konfig_autosave_alles->setChecked(false);
}

void Tprog::m_konfig_autosave_allesClick() {
    m_konfig_autosave_alles->setChecked(true);
    m_konfig_autosave_nie->setChecked(false);
}

// ---- Language ----------------------------------------------------------------------------------

void Tprog::Deutsch1Click() {
    start_.setLanguageCode(QStringLiteral("de"));
    sprachealles();
}

void Tprog::Englisch1Click() {
    start_.setLanguageCode(QStringLiteral("en"));
    sprachealles();
}

// Refreshes this window first, then the start window, the options dialog and, when present, the
// user-units dialog.
void Tprog::sprachealles() {
    sprache();
    start_.sprache();
    options_.Sprache();
    if (userunits_) userunits_->Sprache(LanguageCode());
    // The help and report windows exist once per language: an open one gives way to its twin.
    const bool de = german();
    const std::pair<InfoWindow *, InfoWindow *> twins[] = {{hilfe_, hilfeEn_}, {bugDe_, bugEn_}};
    // When switching to German with the English help visible, old is hilfeEn_ and now is hilfe_;
    // the German window opens where the English one was. A pair with a missing window, or whose
    // other-language window is hidden, is skipped.
    for (const auto &[germanWindow, englishWindow] : twins) {
        InfoWindow *old = de ? englishWindow : germanWindow;
        InfoWindow *now = de ? germanWindow : englishWindow;
        if (!old || !now || !old->isVisible()) continue;
        now->move(old->pos());
        old->hide();
        now->show();
    }
}

// ---- User units --------------------------------------------------------------------------------

void Tprog::m_userunitsClick() {
    // Does nothing until setUserUnitsDialog has been called.
    if (!userunits_) return;
    userunits_->show();
    userunits_->raise();
    userunits_->activateWindow();
}

void Tprog::UserUnitsSaved(const QString &key, bool newCategory) {
    // An exact, case-sensitive match stops the same key from being added twice. Adding an item can
    // change the shown text, for example in an empty box, so the previous text is put back.
    if (newCategory && cb_kategorie->findText(key, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QString text = cb_kategorie->currentText();
        cb_kategorie->addItem(key);
        if (cb_kategorie->currentText() != text) cb_kategorie->setEditText(text);
    }
    // The keys are compared through MainWindowKeyOf, so the category is reloaded when the shown
    // text maps to the saved key.
    if (MainWindowKeyOf(cb_kategorie->currentText()) == MainWindowKeyOf(key)) cb_kategorieChange();
}

} // namespace quantora
