#pragma once
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace quantora {

class Tprog;

// The start window: shows the picture of the language for a few seconds and holds the
// program's language in its hidden label spr. Closing it ends the program.
class Tstart : public QWidget {
    Q_OBJECT
public:
    // workingFolder is where the marker files "de" and "en" are looked for.
    explicit Tstart(const QString &workingFolder, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr; // German picture
    QLabel *en1 = nullptr;    // English picture
    QLabel *spr = nullptr;    // LanguageCode, "de" or "en"
    QTimer *Timer1 = nullptr;
    int ticks = 0;

    // The main window to show; set once it exists.
    Tprog *prog = nullptr;

    QString LanguageCode() const { return spr->text(); }
    void setLanguageCode(const QString &code) { spr->setText(code); }
    bool german() const { return spr->text() == QLatin1String("de"); }

    void sprache();
    void Timer1Timer();
    void Image1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const QString &workingFolder);
};

} // namespace quantora
