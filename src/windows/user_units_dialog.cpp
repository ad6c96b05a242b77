#include "named.h"
#include "user_units_dialog.h"

#include <QCloseEvent>
#include <QCollator>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/categories.h"
#include "numbers/errors.h"
#include "numbers/syntax_check.h"
#include "numbers/text_utils.h"

namespace quantora {

namespace {

const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
const QString kCrLf = QStringLiteral("\r\n");

std::string toAnsi(const QString &s) {
    return ToAnsi(std::u16string_view(reinterpret_cast<const char16_t *>(s.utf16()),
                                      static_cast<std::size_t>(s.size())));
}

// A TAB or line break inside a field would split the stored line, and both readers drop a
// line that does not have exactly four fields.
QString fieldText(QString s) {
    for (QChar &c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return s;
}

const QCollator &collator() {
    static const QCollator c = [] {
        QCollator k{QLocale()};
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

std::string utf8(const QString &s) { return s.toStdString(); }

} // namespace

QString Tuserunits::HelpPageAddress(bool german) {
    return german ? QStringLiteral("https://www.velmora.example/quantora/de/benutzerdefinierte-einheiten")
                  : QStringLiteral("https://www.velmora.example/quantora/en/user-defined-units");
}

QString Tuserunits::WithoutForbiddenCharacters(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!kForbidden.contains(c)) out += c;
    return out;
}

Tuserunits::Tuserunits(QString unitsFolder, QString languageCode, MessageBoxes &messages,
                       SavedCallback onSaved, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), unitsFolder_(std::move(unitsFolder)),
      languageCode_(std::move(languageCode)), messages_(messages), onSaved_(std::move(onSaved)) {
    setObjectName(QStringLiteral("Tuserunits"));
    openLink = [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); };

    gb1 = named(new QGroupBox(this), "gb1");
    Label6 = named(new QLabel(gb1), "Label6");
    cb_kategorie = named(new QComboBox(gb1), "cb_kategorie");
    cb_kategorie->setEditable(true);
    cb_kategorie->setInsertPolicy(QComboBox::NoInsert);
    cb_kategorie->setMaxVisibleItems(20);
    cb_kategorie->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_kategorie->setMinimumContentsLength(30);
    auto *row1 = new QHBoxLayout(gb1);
    row1->addWidget(Label6);
    row1->addWidget(cb_kategorie, 1);

    gb2 = named(new QGroupBox(this), "gb2");
    list = named(new QTreeWidget(gb2), "list");
    list->setColumnCount(4);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, 170);
    list->setColumnWidth(1, 80);
    list->setColumnWidth(2, 110);
    auto *row2 = new QVBoxLayout(gb2);
    row2->addWidget(list);

    gb3 = named(new QGroupBox(this), "gb3");
    Label1 = named(new QLabel(gb3), "Label1");
    ed_einheit = named(new QLineEdit(gb3), "ed_einheit");
    Label2 = named(new QLabel(gb3), "Label2");
    ed_abk = named(new QLineEdit(gb3), "ed_abk");
    Label3 = named(new QLabel(gb3), "Label3");
    ed_ordnung = named(new QLineEdit(gb3), "ed_ordnung");
    rb_fakt = named(new QRadioButton(gb3), "rb_fakt");
    ed_faktor = named(new QLineEdit(gb3), "ed_faktor");
    rb_term = named(new QRadioButton(gb3), "rb_term");
    Label4 = named(new QLabel(gb3), "Label4");
    ed_term1 = named(new QLineEdit(gb3), "ed_term1");
    Label5 = named(new QLabel(gb3), "Label5");
    ed_term2 = named(new QLineEdit(gb3), "ed_term2");
    Add = named(new QPushButton(gb3), "Add");
    rb_fakt->setChecked(true);
    auto *grid = new QGridLayout(gb3);
    auto *abkRow = new QHBoxLayout;
    abkRow->addWidget(ed_abk, 1);
    abkRow->addWidget(Label3);
    abkRow->addWidget(ed_ordnung, 2);
    auto *termRows = new QGridLayout;
    termRows->addWidget(Label4, 0, 0);
    termRows->addWidget(ed_term1, 0, 1);
    termRows->addWidget(Label5, 1, 0);
    termRows->addWidget(ed_term2, 1, 1);
    termRows->setColumnStretch(1, 1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ed_einheit, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addLayout(abkRow, 1, 1);
    grid->addWidget(rb_fakt, 2, 0);
    grid->addWidget(ed_faktor, 2, 1);
    grid->addWidget(rb_term, 3, 0, Qt::AlignTop);
    grid->addLayout(termRows, 3, 1);
    grid->addWidget(Add, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    Speichern = named(new QPushButton(this), "Speichern");
    Abbrechen = named(new QPushButton(this), "Abbrechen");
    Label7 = named(new QLabel(this), "Label7");
    laspenden = named(new QLabel(this), "laspenden");
    laspenden->setTextFormat(Qt::RichText);
    laspenden->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Label7->setCursor(Qt::PointingHandCursor);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Speichern);
    buttons->addWidget(Abbrechen);
    auto *links = new QHBoxLayout;
    links->addWidget(Label7);
    links->addWidget(laspenden);
    links->addStretch(1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(gb1);
    main->addWidget(gb2, 1);
    main->addWidget(gb3);
    main->addLayout(buttons);
    main->addLayout(links);
    resize(640, 560);

    // Combo handlers follow the user only: picking an item or editing its text.
    connect(cb_kategorie, &QComboBox::activated, this, [this](int) { cb_kategorieChange(); });
    connect(cb_kategorie->lineEdit(), &QLineEdit::textEdited, this, &Tuserunits::categoryTextEdited);
    cb_kategorie->installEventFilter(this);
    cb_kategorie->lineEdit()->installEventFilter(this);
    connect(rb_fakt, &QRadioButton::toggled, this, [this](bool) { rb_faktClick(); });
    connect(Add, &QPushButton::clicked, this, &Tuserunits::AddClick);
    connect(Speichern, &QPushButton::clicked, this, [this] { SpeichernClick(); });
    connect(Abbrechen, &QPushButton::clicked, this, &Tuserunits::AbbrechenClick);
    connect(list->header(), &QHeaderView::sectionClicked, this, &Tuserunits::listColumnClick);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Tuserunits::selectionChanged);
    list->installEventFilter(this);
    connect(laspenden, &QLabel::linkActivated, this,
            [this](const QString &) { openLink(HelpPageAddress(german())); });
    Label7->installEventFilter(this);

    rb_faktClick();
    FormCreate();
}

void Tuserunits::FormCreate() {
    UnitsSaved = true;
    Sprache();
}

void Tuserunits::Sprache(const QString &languageCode) {
    languageCode_ = languageCode;
    Sprache();
}

void Tuserunits::Sprache() {
    const bool de = german();
    cb_kategorie->clear();
    cb_kategorie->addItems(UserCategories(unitsFolder_));
    cb_kategorie->addItems(BuiltinDisplayTexts(de));
    cb_kategorie->setCurrentIndex(0);
    cb_kategorie->setEditText(cb_kategorie->itemText(0));
    cb_kategorieChange();

    setWindowTitle(de ? QStringLiteral("Benutzerdefinierte Einheiten")
                      : QStringLiteral("User-Defined Units"));
    gb1->setTitle(
        de ? QStringLiteral("Wählen Sie eine bestehende Kategorie oder geben Sie den Namen für eine neue "
                            "Kategorie ein:")
           : QStringLiteral("Choose an existing Category or type in a Name for a new Category:"));
    Label6->setText(de ? QStringLiteral("Kategorie:") : QStringLiteral("Category:"));
    gb2->setTitle(
        de ? QStringLiteral("Einheiten einer neuen Kategorie oder benutzerdefinierte Einheiten einer "
                            "bestehenden Kategorie:")
           : QStringLiteral("Units of a new Category or user-defined Units of an existing Category:"));
    list->setHeaderLabels(de ? QStringList{QStringLiteral("Einheit"), QStringLiteral("Abkürzung"),
                                           QStringLiteral("Ordnung"), QStringLiteral("Faktor/Term")}
                             : QStringList{QStringLiteral("Unit"), QStringLiteral("Shortcut"),
                                           QStringLiteral("System"), QStringLiteral("Factor/Term")});
    gb3->setTitle(de ? QStringLiteral("Hier können Sie eine neue Einheit anlegen:")
                     : QStringLiteral("Here you can attach a new Unit:"));
    Label1->setText(de ? QStringLiteral("Name der Einheit:") : QStringLiteral("Name of Unit:"));
    Label2->setText(de ? QStringLiteral("Abkürzung:") : QStringLiteral("Shortcut:"));
    Label3->setText(de ? QStringLiteral("Ordnung:") : QStringLiteral("System:"));
    Label4->setText(de ? QStringLiteral("Einheit -> 1:") : QStringLiteral("Unit -> 1:"));
    Label5->setText(de ? QStringLiteral("1 -> Einheit:") : QStringLiteral("1 -> Unit:"));
    rb_term->setText(QStringLiteral("Term:"));
    rb_fakt->setText(de ? QStringLiteral("Faktor:") : QStringLiteral("Factor:"));
    Add->setText(de ? QStringLiteral("Einheit hinzufügen") : QStringLiteral("Add Unit"));
    Speichern->setText(de ? QStringLiteral("Kategorie speichern") : QStringLiteral("Save Category"));
    Abbrechen->setText(de ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    Label7->setText(de ? QStringLiteral("Hilfe, Anwendungsmöglichkeiten und Beispiele bekommen Sie auf:")
                       : QStringLiteral("Help, Applications and Examples on:"));
    const QString url = HelpPageAddress(de);
    laspenden->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()));
}

QString Tuserunits::unreadableNote() const {
    return german() ? QStringLiteral(
                          "Beim Speichern bleibt die alte Datei als Kopie mit der Endung \".bak\" erhalten.")
                    : QStringLiteral("Saving keeps the old file as a copy ending in \".bak\".");
}

QString Tuserunits::unsavedQuestion() const {
    return german()
               ? QStringLiteral("Die Einheiten der gewählten Kategorie wurde nicht gespeichert. Soll sie nun "
                                "gespeichert werden?")
               : QStringLiteral(
                     "The Units of the Category currently loaded are not saved. Do you want to save "
                     "these Units?");
}

void Tuserunits::categoryTextEdited(const QString &text) {
    const QString clean = WithoutForbiddenCharacters(text);
    if (clean != text) {
        QLineEdit *edit = cb_kategorie->lineEdit();
        const int cursor = edit->cursorPosition();
        const int dropped =
            static_cast<int>(text.left(cursor).size() - WithoutForbiddenCharacters(text.left(cursor)).size());
        edit->setText(clean);
        edit->setCursorPosition(cursor - dropped);
        // Nothing but forbidden characters arrived: the keystroke or paste had no effect.
        if (clean == shownCategoryText_) return;
    }
    cb_kategorieChange();
}

void Tuserunits::cb_kategorieChange() {
    if (!UnitsSaved) {
        if (messages_.askYesNo(utf8(unsavedQuestion())) && !SpeichernClick()) {
            // The rows could not be stored: keep them and the category they belong to.
            cb_kategorie->setEditText(shownCategoryText_);
            return;
        }
        UnitsSaved = true;
    }
    quietSelection_ = true;
    list->clear();
    quietSelection_ = false;
    const QString text = cb_kategorie->currentText();
    const QString key = DialogKeyOf(text);
    // The key follows the box even when the file cannot be read, so a later save never
    // writes this list into the category shown before.
    UserCategoryKey = key;
    shownCategoryText_ = text;
    unreadableFile_ = false;
    if (key.isEmpty()) return;
    std::vector<UserUnitLine> rows;
    try {
        rows = ReadUserUnitLines(unitsFolder_, key);
    } catch (const QuantoraError &e) {
        unreadableFile_ = true;
        messages_.showError(utf8(QString::fromUtf8(e.what()) + kCrLf + unreadableNote()));
        return;
    }
    for (const UserUnitLine &row : rows)
        appendRow(row);
}

void Tuserunits::rb_faktClick() {
    const bool factor = rb_fakt->isChecked();
    ed_faktor->setEnabled(factor);
    Label4->setEnabled(!factor);
    Label5->setEnabled(!factor);
    ed_term1->setEnabled(!factor);
    ed_term2->setEnabled(!factor);
}

void Tuserunits::appendRow(const UserUnitLine &line) {
    auto *item = new QTreeWidgetItem(QStringList{line.name, line.abbreviation, line.group, line.factor});
    list->addTopLevelItem(item);
}

void Tuserunits::AddClick() {
    const bool de = german();
    QString factor;
    if (rb_fakt->isChecked()) {
        factor = ed_faktor->text();
        if (!CheckFactorSyntax(toAnsi(factor))) {
            messages_.showError(
                utf8((de ? QStringLiteral("Sie haben folgenden ungültigen Faktor eingegeben:")
                         : QStringLiteral("You have entered the following incorrect Factor:")) +
                     kCrLf + u'"' + factor + u'"' + kCrLf +
                     (de ? QStringLiteral(
                               "Bitte wählen Sie einen anderen Faktor. Hilfe erhalten Sie auf der Seite:")
                         : QStringLiteral("Please enter a new Factor. Help is available on the page:")) +
                     kCrLf + HelpPageAddress(de)));
            return;
        }
    } else {
        factor = ed_term1->text() + u'&' + ed_term2->text();
        if (!CheckTermPair(toAnsi(factor))) {
            messages_.showError(utf8(
                (de ? QStringLiteral("Sie haben folgenden ungültigen Term eingegeben:")
                    : QStringLiteral("You have entered the following incorrect Term:")) +
                kCrLf + u'"' + ed_term1->text() + u'"' +
                (de ? QStringLiteral(" und ") : QStringLiteral(" and ")) + u'"' + ed_term2->text() + u'"' +
                kCrLf +
                (de ? QStringLiteral("Bitte wählen Sie einen anderen Term. Hilfe erhalten Sie auf der Seite:")
                    : QStringLiteral("Please enter a new Term. Help is available on the page:")) +
                kCrLf + HelpPageAddress(de)));
            return;
        }
    }
    appendRow(
        {fieldText(ed_einheit->text()), fieldText(ed_abk->text()), fieldText(ed_ordnung->text()), factor});
    UnitsSaved = false;
}

void Tuserunits::listSelectItem(QTreeWidgetItem *item) {
    if (!item) return;
    ed_einheit->setText(item->text(0));
    ed_abk->setText(item->text(1));
    ed_ordnung->setText(item->text(2));
    const QString cell = item->text(3);
    const QStringList parts = cell.split(u'&');
    if (parts.size() == 2) {
        rb_term->setChecked(true);
        rb_faktClick();
        ed_term1->setText(parts[0]);
        ed_term2->setText(parts[1]);
        ed_faktor->clear();
    } else {
        rb_fakt->setChecked(true);
        rb_faktClick();
        ed_term1->clear();
        ed_term2->clear();
        ed_faktor->setText(cell);
    }
}

void Tuserunits::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
    if (quietSelection_) return;
    // Every row whose state changed, the deselected ones first, so the newly chosen row wins.
    for (const QItemSelection *s : {&deselected, &selected})
        for (const QModelIndex &index : s->indexes())
            if (index.column() == 0) listSelectItem(list->topLevelItem(index.row()));
}

int Tuserunits::listCompare(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2) const {
    const QString a = item1->text(UserSortColumn), b = item2->text(UserSortColumn);
    return UserSortDescending ? collator().compare(b, a) : collator().compare(a, b);
}

void Tuserunits::listColumnClick(int column) {
    UnitsSaved = false;
    UserSortColumn = column;
    UserSortDescending = column == UserLastSortColumn ? !UserSortDescending : false;
    UserLastSortColumn = UserSortColumn;

    quietSelection_ = true;
    QList<QTreeWidgetItem *> items;
    std::vector<QTreeWidgetItem *> selected;
    for (QTreeWidgetItem *item : list->selectedItems())
        selected.push_back(item);
    while (list->topLevelItemCount() > 0)
        items.push_back(list->takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return listCompare(a, b) < 0;
    });
    list->addTopLevelItems(items);
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
    quietSelection_ = false;
}

void Tuserunits::deleteSelectedRows() {
    quietSelection_ = true;
    qDeleteAll(list->selectedItems());
    quietSelection_ = false;
    UnitsSaved = false;
}

std::vector<UserUnitLine> Tuserunits::Rows() const {
    std::vector<UserUnitLine> rows;
    rows.reserve(static_cast<std::size_t>(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows.push_back({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    return rows;
}

bool Tuserunits::SpeichernClick() {
    const QString key =
        UserCategoryKey.isEmpty() ? DialogKeyOf(cb_kategorie->currentText()) : UserCategoryKey;
    UserCategoryKey = key;
    const QString problem = CheckUserCategoryName(key);
    if (!problem.isEmpty()) {
        messages_.showError(
            utf8((german() ? QStringLiteral("Die Kategorie \"%1\" kann nicht gespeichert werden:")
                           : QStringLiteral("The Category \"%1\" cannot be saved:"))
                     .arg(key) +
                 kCrLf + problem));
        return false;
    }
    // The first user units of a built-in category make no new category: its key would only
    // stand in the boxes as a second name for the built-in one.
    const bool newCategory =
        FindUserUnitFile(unitsFolder_, key).isEmpty() && !IsBuiltinKey(MainWindowKeyOf(key));
    try {
        // The file the list could not show is kept beside the new one, never lost.
        if (unreadableFile_) KeepUnreadableFile(unitsFolder_, key);
        WriteUserUnitFile(unitsFolder_, key, Rows());
        unreadableFile_ = false;
    } catch (const QuantoraError &e) {
        messages_.showError(e.what());
        return false;
    }
    // Only a file that now exists becomes a category in the boxes.
    if (newCategory) cb_kategorie->addItem(key);
    UnitsSaved = true;
    if (onSaved_) onSaved_(key, newCategory);
    return true;
}

void Tuserunits::AbbrechenClick() { close(); }

void Tuserunits::closeEvent(QCloseEvent *event) {
    if (!UnitsSaved) {
        if (messages_.askYesNo(utf8(unsavedQuestion())) && !SpeichernClick()) {
            // The user wanted the rows kept and the save failed: stay open with them.
            event->ignore();
            return;
        }
        UnitsSaved = true;
    }
    event->accept();
}

void Tuserunits::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool Tuserunits::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == cb_kategorie || watched == cb_kategorie->lineEdit()) {
            // cb_kategorieKeyPress
            const QString typed = key->text();
            if (typed.size() == 1 && kForbidden.contains(typed[0])) return true;
        } else if (watched == list) {
            // listKeyDown
            if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
                list->selectAll();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                deleteSelectedRows();
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == Label7) {
        openLink(HelpPageAddress(german()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quantora
