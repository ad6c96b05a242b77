#pragma once
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "settings/profile_file.h"

namespace quantora {

// The options dialog's controls, by control name, with their designed initial states.
struct OptionsState {
    QString ed_sep = QStringLiteral(" ");
    bool cb_ersteunit = true;
    QString ed_ersteunit = QStringLiteral("/");
    bool rb_abk = true;
    bool rb_einh = false;
    QString ed_sep_pe = QStringLiteral("-");
    QString ed_sep_pa;
    QString cb_stellen = QStringLiteral("6");
    bool rb_general = true;
    bool rb_fixed = false;
    bool rb_exponent = false;
    QString cb_exponent = QStringLiteral("3");
    QString cb_fixed = QStringLiteral("18");
    QString cb_general = QStringLiteral("3");
    bool cb_autopref = false;
    bool cb_bruch = true;
    bool rb_dsys = true;
    bool rb_dcomma = false;
    bool rb_dpunkt = false;
};

// The main window's size and place; client sizes exclude border, title bar and menu.
struct WindowPlacement {
    bool maximised = false;
    int clientWidth = 0;
    int clientHeight = 0;
    int top = 0;
    int left = 0;
    int panel3Width = 0;  // Panel3, first row of the compare view
    int panel4Height = 0; // Panel4, second row of the compare view
};

// Everything a configuration file stores, as the windows hold it. The main window's
// KonfigurationSpeichern fills one and saves it; its KonfigurationLaden loads into one
// holding the current state and applies the result.
struct ConfigurationValues {
    bool cb_insmemo = false;
    bool einheit_festhalten = false;
    std::vector<int> columnWidths{130, 50, 100, 60, 120};
    OptionsState options;
    WindowPlacement window;
    bool autosaveNie = true;    // m_konfig_autosave_nie
    bool autosaveAlles = false; // m_konfig_autosave_alles
};

// What the loader needs to know about the screen and the window.
struct ScreenContext {
    int screenWidth = 0; // primary screen, pixels
    int screenHeight = 0;
    int frameWidth = 0;   // outer size of the main window minus its client size
    int frameHeight = 0;  // title bar, menu and borders
    bool startUp = false; // the first showing's load of the start configuration
    // The available area (without task bars and docks) of every screen, in desktop
    // coordinates, the primary first. Empty when unknown: then a negative place is taken,
    // as it may belong to a screen left of or above the primary.
    std::vector<QRect> availableAreas{};
};

enum class MaximiseRequest { None, AtFirstActivation, Now };

// Why a configuration was not loaded: the kind for the windows' own wording, the file, and the
// cause in the system's words where it has them.
struct LoadProblem {
    FileProblem kind = FileProblem::None;
    QString fileName;
    QString cause;
    // "Cannot open file "NAME". CAUSE"
    QString message() const;
};

struct LoadOutcome {
    MaximiseRequest maximise = MaximiseRequest::None;
    // Radio buttons that went from unchecked to checked, in load order: their click
    // handlers are due (decimal separator, format).
    QStringList clickedRadioButtons;
    LoadProblem problem;
    bool loaded() const { return problem.kind == FileProblem::None; }
};

// Writes every key in the file's order. A file that does not exist yet is created as UTF-16
// (8-bit for image extensions), and the whole file is replaced at once, so a failed save
// leaves the previous file as it was. Throws FileError.
void SaveConfigurationFile(const QString &fileName, const ConfigurationValues &values);
void WriteConfiguration(ProfileFile &file, const ConfigurationValues &values);

// Reads the file into values; every missing or unreadable key keeps the value it had. A file
// that is missing, no file, unreadable, no text or too large is not read at all: the outcome
// names the problem and values stay as they were, so the caller shows a message and changes
// nothing else.
LoadOutcome LoadConfigurationFile(const QString &fileName, ConfigurationValues &values,
                                  const ScreenContext &screen);
// The same from an open file, whose Problem() the caller has checked.
LoadOutcome ReadConfiguration(const ProfileFile &file, ConfigurationValues &values,
                              const ScreenContext &screen);

// Unless the title bar and menu (the top frameHeight pixels of the outer frame) have their left
// end and TitleBarGrabWidth pixels on the available areas, moves the window onto the nearest
// area, wholly where it fits. Does nothing when the areas are unknown.
void KeepTitleBarOnScreen(WindowPlacement &window, const ScreenContext &screen);
inline constexpr int TitleBarGrabWidth = 100;

// "130,50,100,60,120," for the designed widths.
QString ColumnWidthsText(const std::vector<int> &widths);
// Sets each width whose piece is a whole number, only when the text has more than four pieces.
void ApplyColumnWidthsText(const QString &text, std::vector<int> &widths);

// The digit counts of the chosen format; a box text that is no integer leaves its value.
void DeriveFormatNumbers(const OptionsState &options, int &formatPrecision, int &formatDigits);
// The separator the checked decimal button stands for; the current one when none is checked.
QChar DecimalSeparatorOf(const OptionsState &options, QChar systemSeparator, QChar current);

// "Auto.qcf" in the program's folder.
QString StartConfigurationPath(const QString &programFolder);
// The file dialogs' filter in the form "description|pattern", and as Qt's dialogs take it.
QString ConfigurationFilterText(bool german);
QString ConfigurationDialogFilter(bool german);
inline constexpr const char *ConfigurationDefaultSuffix = "qcf";

} // namespace quantora
