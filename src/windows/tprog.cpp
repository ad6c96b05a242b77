#include "named.h"
#include "tprog.h"

#include <QCloseEvent>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QFontMetrics>
#include <QScreen>
#include <QVBoxLayout>
#include <set>

#include "artwork.h"
#include "catalogue/categories.h"
#include "info_window.h"
#include "numbers/errors.h"
#include "numbers/prefixes.h"
#include "numbers/syntax_check.h"
#include "numbers/value_input.h"
#include "platform/messages.h"
#include "qt_platform.h"
#include "toptionen.h"
#include "tstart.h"

namespace quantora {

namespace {

// Clears the flag on every way out of a handler, errors included.
class UpdatingScope {
public:
    explicit UpdatingScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = false; }
    UpdatingScope(const UpdatingScope &) = delete;
    UpdatingScope &operator=(const UpdatingScope &) = delete;

private:
    bool &flag_;
};

// A combo box's text set from code: the matching item becomes current so that its list
// opens there; a text that is no item stands in the edit field alone.
void setComboText(QComboBox *box, const QString &text) {
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) box->setCurrentIndex(i);
    if (box->isEditable() && box->currentText() != text) box->setEditText(text);
}

// Replaces the items; the edit field keeps its text and caret.
void refillCombo(QComboBox *box, const QStringList &items) {
    QLineEdit *edit = box->lineEdit();
    const QString text = edit ? edit->text() : QString();
    const int caret = edit ? edit->cursorPosition() : 0;
    const bool blocked = box->blockSignals(true);
    box->setUpdatesEnabled(false);
    box->clear();
    box->addItems(items);
    if (edit) {
        const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        box->setCurrentIndex(i);
        if (edit->text() != text) edit->setText(text);
        edit->setCursorPosition(caret);
    }
    box->setUpdatesEnabled(true);
    box->blockSignals(blocked);
}

class RowCollector : public TableRowSink {
public:
    explicit RowCollector(std::vector<TableRow> &rows) : rows_(rows) {}
    void appendRow(const QString &prefix, const QString &name, const QString &abbr, const QString &group,
                   const QString &factor, int id) override {
        TableRow r;
        r.prefix = ToAnsiQ(prefix);
        r.name = name;
        r.abbr = abbr;
        r.group = group;
        r.factor = ToAnsiQ(factor);
        r.id = id;
        rows_.push_back(std::move(r));
    }

private:
    std::vector<TableRow> &rows_;
};

QToolButton *copyButton(QWidget *parent, const char *name, bool withUnit) {
    auto *b = named(new QToolButton(parent), name);
    b->setIcon(CopyIcon(withUnit));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QComboBox *prefixBox(QWidget *parent, const char *name) {
    auto *box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(15);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(17);
    return box;
}

QLabel *hiddenLabel(QWidget *parent, const char *name, const QString &text = {}) {
    auto *l = named(new QLabel(text, parent), name);
    l->hide();
    return l;
}

bool editingKey(const QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t[0].isPrint();
}

} // namespace

Tprog::Tprog(Tstart &start, Toptionen &options, MessageBoxes &messages, Clipboard &clipboard,
             const QString &unitsFolder, const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), start_(start), options_(options), messages_(messages), clipboard_(clipboard),
      programFolder_(programFolder) {
    setObjectName(QStringLiteral("Tprog"));
    setWindowIcon(ProgramIcon());
    catalogue.UserUnitsFolder = unitsFolder;

    auto *central = new QWidget(this);
    buildTopArea(central);
    buildComparePage();
    buildTablePage();
    buildMenus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { Timer1Timer(); }); });
    Timer1->start();

    FormCreate();
    resize(1000, 700);
}

void Tprog::buildTopArea(QWidget *central) {
    setCentralWidget(central);
    gb1 = named(new QGroupBox(central), "gb1");
    Label5 = named(new QLabel(gb1), "Label5");
    cb_kategorie = named(new QComboBox(gb1), "cb_kategorie");
    cb_kategorie->setEditable(true);
    cb_kategorie->setInsertPolicy(QComboBox::NoInsert);
    cb_kategorie->setMaxVisibleItems(20);
    cb_kategorie->setMinimumContentsLength(30);
    cb_kategorie->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label6 = named(new QLabel(gb1), "Label6");
    cb_anzeige = named(new QComboBox(gb1), "cb_anzeige");
    cb_anzeige->setEditable(true);
    cb_anzeige->setInsertPolicy(QComboBox::NoInsert);
    cb_anzeige->setMinimumContentsLength(34);
    cb_anzeige->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label24 = named(new QLabel(gb1), "Label24");
    ed_filter = named(new QLineEdit(gb1), "ed_filter");
    ed_filter->setClearButtonEnabled(true);
    for (QLabel *l : {Label5, Label6, Label24})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setBuddy(cb_kategorie);
    Label6->setBuddy(cb_anzeige);
    Label24->setBuddy(ed_filter);

    auto *g = new QGridLayout(gb1);
    g->addWidget(Label5, 0, 0);
    g->addWidget(cb_kategorie, 0, 1);
    g->addWidget(Label6, 0, 2);
    g->addWidget(cb_anzeige, 0, 3);
    g->addWidget(Label24, 1, 0);
    g->addWidget(ed_filter, 1, 1, 1, 3);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);

    for (QComboBox *box : {cb_kategorie, cb_anzeige}) {
        connect(box, &QComboBox::activated, this, [this] { runGuarded([this] { cb_kategorieChange(); }); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this] { runGuarded([this] { cb_kategorieChange(); }); });
    }
    connect(ed_filter, &QLineEdit::textChanged, this, [this] { runGuarded([this] { ed_filterChange(); }); });

    gb2 = named(new QGroupBox(central), "gb2");
    seiten = named(new QStackedWidget(gb2), "seiten");
    t_einzel = named(new QWidget(seiten), "t_einzel");
    t_tab = named(new QWidget(seiten), "t_tab");
    seiten->addWidget(t_einzel);
    seiten->addWidget(t_tab);
    auto *g2 = new QVBoxLayout(gb2);
    g2->setContentsMargins(6, 6, 6, 6);
    g2->addWidget(seiten);

    laspenden = named(new QLabel(central), "laspenden");
    laspenden->setCursor(Qt::PointingHandCursor);
    laspenden->setStyleSheet(QStringLiteral("color: #1d5fa8; text-decoration: underline;"));
    laspenden->installEventFilter(this);

    auto *v = new QVBoxLayout(central);
    v->addWidget(gb1);
    v->addWidget(gb2, 1);
    v->addWidget(laspenden);
}

void Tprog::connectUnitBox(QComboBox *box, const std::function<void()> &change) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(15);
    box->setMinimumContentsLength(24);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(box, &QComboBox::activated, this, [this, change] { runGuarded(change); });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, change] { runGuarded(change); });
    box->installEventFilter(this);
    QAbstractItemView *view = box->view(); // creates the popup first, so our filter runs before its own
    view->installEventFilter(this);
    unitBoxOfView_.insert(view, box);
}

void Tprog::buildComparePage() {
    auto *v = new QVBoxLayout(t_einzel);
    v->setContentsMargins(0, 4, 0, 0);
    QWidget **panels[] = {&Panel3, &Panel4, &Panel5};
    const char *panelNames[] = {"Panel3", "Panel4", "Panel5"};
    QLabel **labels[] = {&Label13, &Label14, &Label15};
    const char *labelNames[] = {"Label13", "Label14", "Label15"};
    QComboBox **units[] = {&te_einheit1, &te_einheit2, &te_einheit3};
    const char *unitNames[] = {"te_einheit1", "te_einheit2", "te_einheit3"};
    QComboBox **prefixes[] = {&te_vorsatz1, &te_vorsatz2, &te_vorsatz3};
    const char *prefixNames[] = {"te_vorsatz1", "te_vorsatz2", "te_vorsatz3"};
    QLineEdit **values[] = {&te_wert1, &te_wert2, &te_wert3};
    const char *valueNames[] = {"te_wert1", "te_wert2", "te_wert3"};
    QLabel **factors[] = {&te_f1, &te_f2, &te_f3};
    const char *factorNames[] = {"te_f1", "te_f2", "te_f3"};
    QToolButton **onlyValue[] = {&te_copyallein1, &te_copyallein2, &te_copyallein3};
    const char *onlyValueNames[] = {"te_copyallein1", "te_copyallein2", "te_copyallein3"};
    QToolButton **withUnit[] = {&te_copyeinheit1, &te_copyeinheit2, &te_copyeinheit3};
    const char *withUnitNames[] = {"te_copyeinheit1", "te_copyeinheit2", "te_copyeinheit3"};

    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        QWidget *panel = *panels[i] = named(new QWidget(t_einzel), panelNames[i]);
        QLabel *label = *labels[i] = named(new QLabel(panel), labelNames[i]);
        QComboBox *unit = *units[i] = named(new QComboBox(panel), unitNames[i]);
        QComboBox *prefix = *prefixes[i] = prefixBox(panel, prefixNames[i]);
        QLineEdit *value = *values[i] = named(new QLineEdit(panel), valueNames[i]);
        *factors[i] = hiddenLabel(panel, factorNames[i], QStringLiteral("1"));
        QToolButton *copyValue = *onlyValue[i] = copyButton(panel, onlyValueNames[i], false);
        QToolButton *copyUnit = *withUnit[i] = copyButton(panel, withUnitNames[i], true);
        label->setBuddy(unit);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Einheit 3:")) + 8);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0,000000000000E-000")));
        value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

        auto *h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 2, 0, 2);
        h->addWidget(label);
        h->addWidget(unit, 5);
        h->addWidget(prefix, 2);
        h->addWidget(value, 2);
        h->addWidget(copyValue);
        h->addWidget(copyUnit);
        v->addWidget(panel);

        connectUnitBox(unit, [this, n] { te_einheitChange(n); });
        connect(prefix, &QComboBox::activated, this, [this] { runGuarded([this] { te_wert1Change(); }); });
        connect(prefix->lineEdit(), &QLineEdit::textEdited, this,
                [this] { runGuarded([this] { te_wert1Change(); }); });
        connect(value, &QLineEdit::textChanged, this,
                [this, n] { runGuarded([this, n] { te_wertChange(n); }); });
        connect(copyValue, &QToolButton::clicked, this,
                [this, n] { runGuarded([this, n] { te_copyallein1Click(n); }); });
        connect(copyUnit, &QToolButton::clicked, this,
                [this, n] { runGuarded([this, n] { te_copyeinheit1Click(n); }); });
    }
    // Row 3 keeps its room while hidden, so switching between two and three units moves nothing.
    QSizePolicy keep = Panel5->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Panel5->setSizePolicy(keep);

    Panel6 = named(new QWidget(t_einzel), "Panel6");
    memo_einzel = named(new QPlainTextEdit(Panel6), "memo_einzel");
    memo_einzel->setTabChangesFocus(true);
    cb_insmemo = named(new QCheckBox(Panel6), "cb_insmemo");
    auto *p6 = new QVBoxLayout(Panel6);
    p6->setContentsMargins(0, 6, 0, 0);
    p6->addWidget(memo_einzel, 1);
    p6->addWidget(cb_insmemo);
    v->addWidget(Panel6, 1);
}

void Tprog::buildTablePage() {
    auto *v = new QVBoxLayout(t_tab);
    v->setContentsMargins(0, 4, 0, 0);
    Panel2 = named(new QWidget(t_tab), "Panel2");
    list = named(new UnitListView(Panel2), "list");
    listModel = new UnitTableModel(list);
    list->setModel(listModel);
    aktuell_beschreibung = named(new QLabel(Panel2), "aktuell_beschreibung");
    aktuell_beschreibung->setTextFormat(Qt::PlainText);
    aktuell_beschreibung->setMinimumWidth(100);
    QFont bold = aktuell_beschreibung->font();
    bold.setBold(true);
    aktuell_beschreibung->setFont(bold);
    aktuell_einh = hiddenLabel(Panel2, "aktuell_einh");
    aktuell_abk = hiddenLabel(Panel2, "aktuell_abk");
    aktuell_item = hiddenLabel(Panel2, "aktuell_item");
    aktuell_id = hiddenLabel(Panel2, "aktuell_id");
    ed_list = named(new QLineEdit(QStringLiteral("1"), Panel2), "ed_list");
    ed_list->setMinimumWidth(ed_list->fontMetrics().horizontalAdvance(QStringLiteral("0,000000000000E-000")));
    ed_vorsatz = prefixBox(Panel2, "ed_vorsatz");
    einheit_festhalten = named(new QCheckBox(Panel2), "einheit_festhalten");
    tab_copyallein = copyButton(Panel2, "tab_copyallein", false);
    tab_copyeinheit = copyButton(Panel2, "tab_copyeinheit", true);

    auto *edit = new QHBoxLayout;
    edit->addWidget(ed_list, 2);
    edit->addWidget(ed_vorsatz, 2);
    edit->addWidget(tab_copyallein);
    edit->addWidget(tab_copyeinheit);
    edit->addWidget(einheit_festhalten);
    edit->addStretch(1);
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->addWidget(list, 1);
    p2->addWidget(aktuell_beschreibung);
    p2->addLayout(edit);
    v->addWidget(Panel2, 1);

    Panel8 = named(new QWidget(t_tab), "Panel8");
    Label12 = named(new QLabel(Panel8), "Label12");
    vgl_einheit = named(new QComboBox(Panel8), "vgl_einheit");
    vgl_vorsatz = prefixBox(Panel8, "vgl_vorsatz");
    vgl_wert = named(new QLineEdit(QStringLiteral("1"), Panel8), "vgl_wert");
    vgl_wert->setMinimumWidth(ed_list->minimumWidth());
    vgl_f = hiddenLabel(Panel8, "vgl_f", QStringLiteral("1"));
    vgl_copyallein = copyButton(Panel8, "vgl_copyallein", false);
    vgl_copyeinheit = copyButton(Panel8, "vgl_copyeinheit", true);
    Label12->setBuddy(vgl_einheit);
    auto *p8 = new QHBoxLayout(Panel8);
    p8->setContentsMargins(0, 6, 0, 0);
    p8->addWidget(Label12);
    p8->addWidget(vgl_einheit, 5);
    p8->addWidget(vgl_vorsatz, 2);
    p8->addWidget(vgl_wert, 2);
    p8->addWidget(vgl_copyallein);
    p8->addWidget(vgl_copyeinheit);
    v->addWidget(Panel8);
    Panel8->hide();

    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Tprog::listSelectionChanged);
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { runGuarded([this, c] { listColumnClick(c); }); });
    connect(list, &QWidget::customContextMenuRequested, this, &Tprog::showListMenu);
    list->onDragDrop = [this](const QPoint &pos) { runGuarded([this, pos] { listDragDrop(pos); }); };
    list->onKeyDown = [this](QKeyEvent *e) {
        bool handled = false;
        runGuarded([&] { handled = listKeyDown(e); });
        return handled;
    };
    connect(ed_list, &QLineEdit::textChanged, this, [this] { runGuarded([this] { ed_listChange(); }); });
    connect(ed_vorsatz, &QComboBox::activated, this, [this] { runGuarded([this] { ed_vorsatzChange(); }); });
    connect(ed_vorsatz->lineEdit(), &QLineEdit::textEdited, this,
            [this] { runGuarded([this] { ed_vorsatzChange(); }); });
    connectUnitBox(vgl_einheit, [this] { vgl_einheitChange(); });
    connect(vgl_vorsatz, &QComboBox::activated, this,
            [this] { runGuarded([this] { vgl_vorsatzChange(); }); });
    connect(vgl_vorsatz->lineEdit(), &QLineEdit::textEdited, this,
            [this] { runGuarded([this] { vgl_vorsatzChange(); }); });
    connect(vgl_wert, &QLineEdit::textChanged, this, [this] { runGuarded([this] { vgl_wertChange(); }); });
    connect(tab_copyallein, &QToolButton::clicked, this,
            [this] { runGuarded([this] { tab_copyalleinClick(); }); });
    connect(tab_copyeinheit, &QToolButton::clicked, this,
            [this] { runGuarded([this] { tab_copyeinheitClick(); }); });
    connect(vgl_copyallein, &QToolButton::clicked, this,
            [this] { runGuarded([this] { vgl_copyalleinClick(); }); });
    connect(vgl_copyeinheit, &QToolButton::clicked, this,
            [this] { runGuarded([this] { vgl_copyeinheitClick(); }); });
}

void Tprog::buildMenus() {
    QMenuBar *bar = menuBar();
    auto action = [this](QMenu *menu, const char *name) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto menu = [this, bar](const char *name) {
        QMenu *m = named(new QMenu(this), name);
        bar->addMenu(m);
        return m;
    };
    auto guarded = [this](QAction *a, void (Tprog::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
    };

    Programm1 = menu("Programm1");
    m_userunits = action(Programm1, "m_userunits");
    Programm1->addSeparator();
    m_bugreport = action(Programm1, "m_bugreport");
    Programm1->addSeparator();
    m_close = action(Programm1, "m_close");
    guarded(m_bugreport, &Tprog::m_bugreportClick);
    guarded(m_close, &Tprog::m_closeClick);

    Einstellungen2 = menu("Einstellungen2");
    m_einstopt = action(Einstellungen2, "m_einstopt");
    guarded(m_einstopt, &Tprog::m_einstoptClick);
    Einstellungen2->addSeparator();
    m_konfig_save = action(Einstellungen2, "m_konfig_save");
    m_konfig_open = action(Einstellungen2, "m_konfig_open");
    m_konfig_alsstart = action(Einstellungen2, "m_konfig_alsstart");
    m_konfig_autosave = named(Einstellungen2->addMenu(QString()), "m_konfig_autosave");
    m_konfig_autosave_nie = action(m_konfig_autosave, "m_konfig_autosave_nie");
    m_konfig_autosave_alles = action(m_konfig_autosave, "m_konfig_autosave_alles");
    // Plain check items: the handlers keep one checked, but a configuration may check both.
    for (QAction *a : {m_konfig_autosave_nie, m_konfig_autosave_alles})
        a->setCheckable(true);
    m_konfig_autosave_nie->setChecked(true);
    guarded(m_konfig_save, &Tprog::KonfigurationSpeichernDialog);
    guarded(m_konfig_open, &Tprog::KonfigurationLadenDialog);
    guarded(m_konfig_alsstart, &Tprog::m_konfig_alsstartClick);
    guarded(m_konfig_autosave_nie, &Tprog::m_konfig_autosave_nieClick);
    guarded(m_konfig_autosave_alles, &Tprog::m_konfig_autosave_allesClick);
    Einstellungen2->addSeparator();
    m_einstspr = named(Einstellungen2->addMenu(QString()), "m_einstspr");
    Deutsch1 = action(m_einstspr, "Deutsch1");
    Englisch1 = action(m_einstspr, "Englisch1");
    Deutsch1->setText(QStringLiteral("Deutsch"));
    Englisch1->setText(QStringLiteral("English"));
    Deutsch1->setCheckable(true);
    Englisch1->setCheckable(true);
    guarded(Deutsch1, &Tprog::Deutsch1Click);
    guarded(Englisch1, &Tprog::Englisch1Click);
    guarded(m_userunits, &Tprog::m_userunitsClick);

    m_soft_de = menu("m_soft_de");
    m_soft_en = menu("m_soft_en");
    Hilfe1 = menu("Hilfe1");
    Information1 = menu("Information1");

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    pop5 = action(PopupMenu1, "pop5");
    pop6 = action(PopupMenu1, "pop6");
    PopupMenu1->addSeparator();
    findprefix = action(PopupMenu1, "findprefix");
    delprefix = action(PopupMenu1, "delprefix");
    PopupMenu1->addSeparator();
    pop1 = action(PopupMenu1, "pop1");
    pop7 = action(PopupMenu1, "pop7");
    PopupMenu1->addSeparator();
    pop2 = action(PopupMenu1, "pop2");
    pop3 = action(PopupMenu1, "pop3");
    pop4 = action(PopupMenu1, "pop4");
    guarded(pop5, &Tprog::pop5Click);
    guarded(pop6, &Tprog::pop6Click);
    guarded(findprefix, &Tprog::findprefixClick);
    guarded(delprefix, &Tprog::delprefixClick);
    guarded(pop1, &Tprog::pop1Click);
    guarded(pop7, &Tprog::pop7Click);
    guarded(pop2, &Tprog::pop2Click);
    guarded(pop3, &Tprog::pop3Click);
    guarded(pop4, &Tprog::pop4Click);
}

void Tprog::FormCreate() {
    // Software and help menus of both languages; sprache shows the pair of the current one.
    auto add = [this](QMenu *menu, const QString &text, void (Tprog::*handler)()) {
        QAction *a = menu->addAction(text);
        if (handler)
            connect(a, &QAction::triggered, this,
                    [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
        else
            a->setEnabled(false);
    };
    const QString version = QStringLiteral("Quantora %1").arg(QStringLiteral(QUANTORA_VERSION));
    add(m_soft_de, version, nullptr);
    add(m_soft_de, QStringLiteral("Über Quantora.."), &Tprog::helpClick);
    add(m_soft_en, version, nullptr);
    add(m_soft_en, QStringLiteral("About Quantora.."), &Tprog::helpClick);
    m_soft_de->setTitle(QStringLiteral("Software"));
    m_soft_en->setTitle(QStringLiteral("Software"));
    Hilfe1->setTitle(QStringLiteral("Hilfe und Info"));
    Information1->setTitle(QStringLiteral("Help and Information"));
    add(Hilfe1, QStringLiteral("Hilfe.."), &Tprog::helpClick);
    add(Hilfe1, QStringLiteral("Fehler oder Verbesserung melden.."), &Tprog::m_bugreportClick);
    add(Information1, QStringLiteral("Help.."), &Tprog::helpClick);
    add(Information1, QStringLiteral("Report Bug or Improvement.."), &Tprog::m_bugreportClick);

    const QFontMetrics fm = list->fontMetrics();
    list->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("0,000000000000E-000")));
    list->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("µ Mikro (*10^-6)")) + 16);
    list->setColumnWidth(2, fm.horizontalAdvance(QLatin1Char('x')) * 42);
    list->setColumnWidth(3, fm.horizontalAdvance(QStringLiteral("Shortcut")) + 28);
    linkTicks = 0;
    seiten->setCurrentWidget(t_einzel);
    sprache();
    Updating = false;
    catalogue.FilterActive = false;

    setTabOrder(cb_kategorie, cb_anzeige);
    setTabOrder(cb_anzeige, ed_filter);
    setTabOrder(ed_filter, te_einheit1);
    QWidget *chain[] = {
        te_einheit1, te_vorsatz1,    te_wert1,        te_copyallein1,  te_copyeinheit1,    te_einheit2,
        te_vorsatz2, te_wert2,       te_copyallein2,  te_copyeinheit2, te_einheit3,        te_vorsatz3,
        te_wert3,    te_copyallein3, te_copyeinheit3, memo_einzel,     cb_insmemo,         list,
        ed_list,     ed_vorsatz,     tab_copyallein,  tab_copyeinheit, einheit_festhalten, vgl_einheit,
        vgl_vorsatz, vgl_wert,       vgl_copyallein,  vgl_copyeinheit};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void Tprog::setInfoWindows(InfoWindow *hilfe, InfoWindow *hilfe_en, InfoWindow *bugreport_de,
                           InfoWindow *bugreport_en) {
    hilfe_ = hilfe;
    hilfeEn_ = hilfe_en;
    bugDe_ = bugreport_de;
    bugEn_ = bugreport_en;
}

QString Tprog::LanguageCode() const { return start_.LanguageCode(); }
bool Tprog::german() const { return start_.german(); }

void Tprog::runGuarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        messages_.showError(ErrorTextUtf8(e.what()));
    }
}

FormatOptions Tprog::format() const { return options_.formatOptions(); }
char Tprog::separator() const { return options_.DecimalSeparator; }
ConversionSettings Tprog::settings() const { return {format(), options_.autoPrefix(), german()}; }
QString Tprog::formatValue(long double v) const { return FromAnsiQ(FormatNumber(v, format())); }

QComboBox *Tprog::te_einheit(int n) const {
    return n == 1 ? te_einheit1 : n == 2 ? te_einheit2 : te_einheit3;
}
QComboBox *Tprog::te_vorsatz(int n) const {
    return n == 1 ? te_vorsatz1 : n == 2 ? te_vorsatz2 : te_vorsatz3;
}
QLineEdit *Tprog::te_wert(int n) const { return n == 1 ? te_wert1 : n == 2 ? te_wert2 : te_wert3; }
QLabel *Tprog::te_f(int n) const { return n == 1 ? te_f1 : n == 2 ? te_f2 : te_f3; }

void Tprog::VorsatzBoxFuellen(QComboBox *box) {
    const bool de = german();
    QStringList items;
    for (const std::string &item : PrefixItems(de))
        items << FromAnsiQ(item);
    box->clear();
    box->addItems(items);
    setComboText(box, FromAnsiQ(quantora::NoPrefixText(de)));
}

// ---- Category and view switching ------------------------------------------------------------

void Tprog::loadCategory(const std::string &key, int mode, std::vector<TableRow> *rows) {
    RowCollector sink(*rows);
    catalogue.Sink = mode == 1 ? &sink : nullptr;
    try {
        catalogue.LoadCategory(key, mode, german());
    } catch (...) {
        catalogue.Sink = nullptr;
        throw;
    }
    catalogue.Sink = nullptr;
}

void Tprog::cb_kategorieChange() {
    const QString mode = cb_anzeige->currentText();
    if (mode == QLatin1String("stop") || Updating) return;
    const std::string key = MainWindowKeyOf(cb_kategorie->currentText());
    const long double startValue = key == "shoesize" ? 28 : 1;
    // A user unit file that cannot be read leaves the built-in units loaded; the view is
    // still rebuilt from them and the error is reported once it stands.
    std::string loadError;
    auto load = [&](int loadMode, std::vector<TableRow> *rows) {
        try {
            loadCategory(key, loadMode, rows);
        } catch (const QuantoraError &e) {
            loadError = ErrorTextUtf8(e.what());
        }
    };

    if (mode.contains(QLatin1String("Tabelle")) || mode.contains(QLatin1String("Table"))) {
        std::vector<TableRow> rows;
        load(1, &rows);
        selectionQuiet_ = true;
        listModel->setRows(std::move(rows));
        selectionQuiet_ = false;
        list->horizontalHeader()->setSortIndicatorShown(false); // rows stand in catalogue order again
        {
            UpdatingScope updating(Updating);
            ComboFuellen(vgl_einheit, QString());
            const int base = catalogue.BaseUnitIndex();
            if (base >= 0 && base < vgl_einheit->count())
                setComboText(vgl_einheit, vgl_einheit->itemText(base));
        }
        vgl_einheitChange();
        RecomputeFromBase(listModel->beginValueEdit(), startValue, 0, settings(), messages_);
        listModel->endValueEdit();
        if (listModel->rowCount() > 0) {
            selectionQuiet_ = true;
            const QModelIndex first = listModel->index(0, 0);
            list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
            list->scrollToTop();
            selectionQuiet_ = false;
            listSelectItem(0);
        }
        seiten->setCurrentWidget(t_tab);
        Panel8->setVisible(mode.contains(QLatin1String("mit Vergleichseinheit")) ||
                           mode.contains(QLatin1String("including Compare-Unit")));
        gb2->setTitle(german()
                          ? QStringLiteral("Klicken Sie auf einen Wert in der Tabelle und ändern Sie ihn in "
                                           "der Box unter der Tabelle.")
                          : QStringLiteral("Click on an Item in the Table to modify it under the Table."));
    }

    if (mode.contains(QLatin1String("Einheiten vergleichen")) || mode.contains(QLatin1String("Compare "))) {
        std::vector<TableRow> unused;
        load(2, &unused);
        for (int n = 1; n <= 3; ++n)
            ComboFuellen(te_einheit(n), QString());
        const int defaults[] = {catalogue.DefaultUnit1, catalogue.DefaultUnit2, catalogue.DefaultUnit3};
        for (int n = 1; n <= 3; ++n) {
            QComboBox *box = te_einheit(n);
            const int d = defaults[n - 1];
            if (d >= 0 && d < box->count())
                setComboText(box, box->itemText(d));
            else if (box->count() > n - 1)
                setComboText(box, box->itemText(n - 1));
        }
        te_einheit1Change();
        te_einheit2Change();
        te_einheit3Change();
        te_wert1->setText(key == "shoesize" ? QStringLiteral("28") : QStringLiteral("1"));
        seiten->setCurrentWidget(t_einzel);
        Panel5->setVisible(!(mode.contains(QLatin1String("Zwei")) || mode.contains(QLatin1String("two"))));
        gb2->setTitle(german()
                          ? QStringLiteral("Wählen Sie Werte und Einheiten. Sie können Buchstaben in die "
                                           "Einheiten-Box eingeben.")
                          : QStringLiteral("Choose your Values and Units. You can type some Characters into "
                                           "the Unit Box."));
    }
    if (!loadError.empty()) messages_.showError(loadError);
}

void Tprog::ComboFuellen(QComboBox *box, const QString &search) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(catalogue.UnitRows.size()));
    if (search.isEmpty()) {
        for (const TUnitRow &r : catalogue.UnitRows)
            items << r.Display;
    } else {
        const QString upper = search.toUpper();
        for (const TUnitRow &r : catalogue.UnitRows)
            if (r.Key.contains(upper)) items << r.Display;
    }
    refillCombo(box, items);
    if (search.isEmpty()) widenPopupFor(box, items);
}

// Lets the open list show whole unit names, up to the width of the screen.
void Tprog::widenPopupFor(QComboBox *box, const QStringList &items) {
    // Measuring every name costs milliseconds; the longest few texts decide the width.
    std::vector<const QString *> longest;
    for (const QString &item : items) {
        longest.push_back(&item);
        if (longest.size() > 8) {
            std::nth_element(longest.begin(), longest.begin() + 7, longest.end(),
                             [](const QString *a, const QString *b) { return a->size() > b->size(); });
            longest.resize(8);
        }
    }
    const QFontMetrics metrics(box->view()->font());
    int widest = 0;
    for (const QString *item : longest)
        widest = std::max(widest, metrics.horizontalAdvance(*item));
    const QScreen *screen = box->screen();
    const int limit = screen ? screen->availableGeometry().width() - 40 : 1200;
    box->view()->setMinimumWidth(std::min(widest + 40, limit));
}

TUnitRec Tprog::TEFormelFinden(const QString &text) const {
    TUnitRec rec;
    catalogue.FindUnit(text, rec);
    return rec;
}

// ---- Table view -------------------------------------------------------------------------------

int Tprog::currentId() const { return aktuell_id->text().toInt(); }

void Tprog::listSelectItem(int r) {
    if (r < 0 || r >= listModel->rowCount()) return;
    const TableRow row = listModel->row(r);
    aktuell_einh->setText(row.name);
    aktuell_abk->setText(row.abbr);
    aktuell_item->setText(FromAnsiQ(row.factor));
    aktuell_id->setText(QString::number(row.id));
    setComboText(ed_vorsatz, row.prefix.empty() ? NoPrefixText : FromAnsiQ(row.prefix));
    aktuell_beschreibung->setText(row.abbr.isEmpty() ? row.name + QStringLiteral(", ") + row.group
                                                     : row.name + QStringLiteral(" (") + row.abbr +
                                                           QStringLiteral("), ") + row.group);
    if (einheit_festhalten->isChecked()) {
        if (CheckFactorSyntax(ToAnsiQ(ed_list->text()))) ed_listChange();
        return;
    }
    UpdatingScope updating(Updating);
    const char sep = separator();
    ed_list->setText(FromAnsiQ(row.caption));
    const long double value = WertFinden(row.caption, sep).value;
    const long double base = ConvertByFactor(row.factor, 1, value, sep, messages_) *
                             PrefixFactorOf(ToAnsiQ(ed_vorsatz->currentText()));
    const long double compare = ConvertByFactor(ToAnsiQ(vgl_f->text()), 0, base, sep, messages_) /
                                PrefixFactorOf(ToAnsiQ(vgl_vorsatz->currentText()));
    vgl_wert->setText(formatValue(compare));
}

void Tprog::ed_listChange() {
    if (Updating) return;
    const char sep = separator();
    const ValueResult typed = WertFinden(ToAnsiQ(ed_list->text()), sep);
    if (!typed.accepted) return;
    UpdatingScope updating(Updating);
    const long double base = ConvertByFactor(ToAnsiQ(aktuell_item->text()), 1, typed.value, sep, messages_) *
                             PrefixFactorOf(ToAnsiQ(ed_vorsatz->currentText()));
    RecomputeFromBase(listModel->beginValueEdit(), base, currentId(), settings(), messages_);
    listModel->endValueEdit();
    vgl_wert->setText(formatValue(ConvertByFactor(ToAnsiQ(vgl_f->text()), 0, base, sep, messages_) /
                                  PrefixFactorOf(ToAnsiQ(vgl_vorsatz->currentText()))));
}

void Tprog::ed_vorsatzChange() {
    const int id = currentId();
    const QString text = ed_vorsatz->currentText();
    for (int i = 0; i < listModel->rowCount(); ++i) {
        if (listModel->row(i).id != id) continue;
        listModel->row(i).prefix = text.contains(QLatin1Char('*')) ? ToAnsiQ(text) : std::string();
        listModel->rowValueChanged(i);
        break;
    }
    ed_listChange();
}

void Tprog::vgl_einheitChange() {
    const TUnitRec rec = TEFormelFinden(vgl_einheit->currentText());
    if (!rec.Factor.isEmpty()) vgl_f->setText(rec.Factor);
    vgl_wertChange();
}

void Tprog::vgl_vorsatzChange() { vgl_wertChange(); }

void Tprog::vgl_wertChange() {
    if (Updating) return;
    UpdatingScope updating(Updating);
    const char sep = separator();
    const ValueResult typed = WertFinden(ToAnsiQ(vgl_wert->text()), sep);
    if (!typed.accepted) return;
    const long double base =
        ConvertByFactor(ToAnsiQ(vgl_f->text()), 1,
                        typed.value * PrefixFactorOf(ToAnsiQ(vgl_vorsatz->currentText())), sep, messages_);
    RecomputeKeepingPrefixes(listModel->beginValueEdit(), base, format(), messages_);
    listModel->endValueEdit();
    ed_list->setText(formatValue(ConvertByFactor(ToAnsiQ(aktuell_item->text()), 0, base, sep, messages_) /
                                 PrefixFactorOf(ToAnsiQ(ed_vorsatz->currentText()))));
}

long double Tprog::SortValueOf(const QString &text, char decimalSeparator) {
    return quantora::SortValueOf(ToAnsiQ(text), decimalSeparator);
}

void Tprog::listColumnClick(int column) {
    SortColumn = column;
    SortDescending = column == LastSortColumn ? !SortDescending : false;
    LastSortColumn = column;
    std::vector<TableRow> rows = listModel->rows();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    SortRows(rows, SortColumn, SortDescending, separator(), collator);
    replaceRows(std::move(rows));
    list->horizontalHeader()->setSortIndicatorShown(true);
    list->horizontalHeader()->setSortIndicator(column,
                                               SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Tprog::listDragDrop(const QPoint &viewportPos) {
    const std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    const QModelIndex at = list->indexAt(viewportPos);
    std::vector<TableRow> rows = listModel->rows();
    MoveRows(rows, selected, at.isValid() ? at.row() : -1);
    replaceRows(std::move(rows));
}

bool Tprog::listKeyDown(QKeyEvent *event) {
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        list->selectAll();
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        pop7Click();
        return true;
    }
    return false;
}

std::vector<int> Tprog::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex &i : list->selectionModel()->selectedRows())
        rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void Tprog::selectRows(const std::vector<int> &rows) {
    QItemSelection selection;
    for (int r : rows)
        selection.select(listModel->index(r, 0), listModel->index(r, 4));
    if (!rows.empty())
        list->selectionModel()->setCurrentIndex(listModel->index(rows.back(), 0),
                                                QItemSelectionModel::NoUpdate);
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void Tprog::listSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
    if (selectionQuiet_) return;
    // One call per change, for the row the user acted on: with Ctrl+A on a thousand rows and
    // "hold value" checked, a call per row would recompute the table a thousand times.
    const int current = list->currentIndex().row();
    auto rowsOf = [](const QItemSelection &s) {
        std::vector<int> rows;
        for (const QItemSelectionRange &range : s)
            for (int r = range.top(); r <= range.bottom(); ++r)
                rows.push_back(r);
        return rows;
    };
    const std::vector<int> on = rowsOf(selected), off = rowsOf(deselected);
    auto has = [](const std::vector<int> &v, int r) { return std::find(v.begin(), v.end(), r) != v.end(); };
    int row = -1;
    if (current >= 0 && (has(on, current) || has(off, current)))
        row = current;
    else if (!on.empty())
        row = *std::max_element(on.begin(), on.end());
    else if (!off.empty())
        row = *std::max_element(off.begin(), off.end());
    else
        return;
    runGuarded([this, row] { listSelectItem(row); });
}

void Tprog::replaceRows(std::vector<TableRow> rows) {
    std::set<int> selectedIds;
    for (int r : selectedRows())
        selectedIds.insert(listModel->row(r).id);
    const QModelIndex current = list->currentIndex();
    const int currentRowId = current.isValid() ? listModel->row(current.row()).id : -1;
    selectionQuiet_ = true;
    listModel->setRows(std::move(rows));
    QItemSelection selection;
    int newCurrent = -1;
    for (int i = 0; i < listModel->rowCount(); ++i) {
        const int id = listModel->row(i).id;
        if (selectedIds.count(id)) selection.select(listModel->index(i, 0), listModel->index(i, 4));
        if (id == currentRowId) newCurrent = i;
    }
    if (newCurrent >= 0)
        list->selectionModel()->setCurrentIndex(listModel->index(newCurrent, 0),
                                                QItemSelectionModel::NoUpdate);
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selectionQuiet_ = false;
}

// ---- Compare view -----------------------------------------------------------------------------

void Tprog::TEUmrechnen(int n) {
    if (Updating) return;
    UpdatingScope updating(Updating);
    const char sep = separator();
    const ValueResult typed = WertFinden(ToAnsiQ(te_wert(n)->text()), sep);
    if (!typed.accepted) return;
    const long double base =
        ConvertByFactor(ToAnsiQ(te_f(n)->text()), 1,
                        typed.value * PrefixFactorOf(ToAnsiQ(te_vorsatz(n)->currentText())), sep, messages_);
    const bool autoPrefix = options_.autoPrefix();
    for (int m = 1; m <= 3; ++m) {
        if (m == n) continue;
        const long double v = ConvertByFactor(ToAnsiQ(te_f(m)->text()), 0, base, sep, messages_);
        if (autoPrefix) {
            const TPrefixFac p = FindBestPrefix(v, german());
            te_wert(m)->setText(formatValue(v / p.Multiplier));
            setComboText(te_vorsatz(m), FromAnsiQ(p.ItemText));
        } else {
            te_wert(m)->setText(formatValue(v / PrefixFactorOf(ToAnsiQ(te_vorsatz(m)->currentText()))));
        }
    }
}

void Tprog::te_einheitChange(int n) {
    const TUnitRec rec = TEFormelFinden(te_einheit(n)->currentText());
    if (!rec.Factor.isEmpty()) te_f(n)->setText(rec.Factor);
    TEUmrechnen(n);
}

void Tprog::te_wertChange(int n) {
    if (!Updating) TEUmrechnen(n);
}

void Tprog::te_einheit1Enter(QComboBox *box) { ComboFuellen(box, QString()); }

void Tprog::te_einheit1KeyDown(QComboBox *box, int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return; // leaving or confirming the box must not reopen its list
    default:
        break;
    }
    if (box->view()->isVisible()) return;
    openUnitList(box);
}

// Opens (or re-fits) the list without disturbing what the typing is about to edit; an empty
// list would open as a blank box and is closed instead.
void Tprog::openUnitList(QComboBox *box) {
    if (box->count() == 0) {
        if (box->view()->isVisible()) box->hidePopup();
        return;
    }
    QLineEdit *edit = box->lineEdit();
    const int start = edit->selectionStart(), length = edit->selectionLength(),
              caret = edit->cursorPosition();
    box->showPopup();
    if (length > 0)
        edit->setSelection(start == caret ? start + length : start, start == caret ? -length : length);
    else
        edit->setCursorPosition(caret);
}

void Tprog::te_einheit1KeyUp(QComboBox *box) {
    const QString text = box->currentText();
    if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    const int caret = box->lineEdit()->cursorPosition();
    ComboFuellen(box, text);
    box->lineEdit()->setCursorPosition(caret);
    // The open list was sized for the items it had.
    if (box->view()->isVisible()) openUnitList(box);
}

// ---- Clipboard --------------------------------------------------------------------------------

QString Tprog::CopyText(const QString &text) {
    clipboard_.setText(text.toStdString());
    return text;
}

QString Tprog::CopyValueWithUnit(const QString &value, const QString &prefix, const QString &abbr,
                                 const QString &name) {
    return CopyText(ComposeValueWithUnit(value, prefix, abbr, name, options_.copyOptions()));
}

void Tprog::te_copyallein1Click(int n) {
    const QString text = CopyText(te_wert(n)->text());
    if (cb_insmemo->isChecked() && !text.isEmpty()) memo_einzel->appendPlainText(text);
}

void Tprog::te_copyeinheit1Click(int n) {
    const TUnitRec rec = TEFormelFinden(te_einheit(n)->currentText());
    const QString text =
        CopyValueWithUnit(te_wert(n)->text(), te_vorsatz(n)->currentText(), rec.Abbr, rec.Name);
    if (cb_insmemo->isChecked() && !text.isEmpty()) memo_einzel->appendPlainText(text);
}

void Tprog::tab_copyalleinClick() { CopyText(ed_list->text()); }

void Tprog::tab_copyeinheitClick() {
    CopyValueWithUnit(ed_list->text(), ed_vorsatz->currentText(), aktuell_abk->text(), aktuell_einh->text());
}

void Tprog::vgl_copyalleinClick() { CopyText(vgl_wert->text()); }

void Tprog::vgl_copyeinheitClick() {
    const TUnitRec rec = TEFormelFinden(vgl_einheit->currentText());
    CopyValueWithUnit(vgl_wert->text(), vgl_vorsatz->currentText(), rec.Abbr, rec.Name);
}

void Tprog::pop5Click() {
    QString text;
    for (int r : selectedRows())
        text += FromAnsiQ(listModel->row(r).caption) + QStringLiteral("\r\n");
    CopyText(text);
}

void Tprog::pop6Click() {
    const CopyOptions options = options_.copyOptions();
    QString text;
    for (int r : selectedRows()) {
        const TableRow &row = listModel->row(r);
        const TUnitRec rec = TEFormelFinden(row.unitText());
        text +=
            ComposeValueWithUnit(FromAnsiQ(row.caption), FromAnsiQ(row.prefix), rec.Abbr, rec.Name, options) +
            QStringLiteral("\r\n");
    }
    CopyText(text);
}

// ---- Prefix commands --------------------------------------------------------------------------

void Tprog::findprefixClick() {
    const ConversionSettings s = settings();
    for (int r : selectedRows()) {
        FindPrefixForRow(listModel->row(r), s);
        listModel->rowValueChanged(r);
    }
}

void Tprog::delprefixClick() {
    const FormatOptions f = format();
    for (int r : selectedRows()) {
        DeletePrefixOfRow(listModel->row(r), f);
        listModel->rowValueChanged(r);
    }
}

// ---- Filtering and hiding ---------------------------------------------------------------------

void Tprog::ed_filterChange() {
    catalogue.SetFilterText(ed_filter->text());
    cb_kategorieChange();
}

bool Tprog::PopupMenu1Popup() { return list->selectionModel()->hasSelection(); }

void Tprog::showListMenu(const QPoint &pos) {
    if (!PopupMenu1Popup()) return;
    PopupMenu1->popup(list->viewport()->mapToGlobal(pos));
}

void Tprog::hideRows(HideRule rule) {
    const std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    const QString group = listModel->row(selected.front()).group;
    std::vector<TableRow> kept;
    for (const TableRow &row : listModel->rows())
        if (!RowIsHidden(row, group, rule)) kept.push_back(row);
    replaceRows(std::move(kept));
}

void Tprog::pop1Click() { hideRows(HideRule::ThisGroup); }
void Tprog::pop2Click() { hideRows(HideRule::OtherGroups); }
void Tprog::pop3Click() { hideRows(HideRule::OtherGroupsButGeneral); }

void Tprog::pop7Click() {
    const std::vector<int> selected = selectedRows();
    if (selected.empty()) return;
    std::vector<TableRow> kept;
    std::size_t next = 0;
    for (int i = 0; i < listModel->rowCount(); ++i) {
        if (next < selected.size() && selected[next] == i) {
            ++next;
            continue;
        }
        kept.push_back(listModel->row(i));
    }
    replaceRows(std::move(kept));
}

// ---- Window life cycle and menu ---------------------------------------------------------------

void Tprog::Timer1Timer() {
    ++linkTicks;
    setLinkText();
}

void Tprog::m_closeClick() { start_.close(); }

void Tprog::m_einstoptClick() {
    if (!optionsPlaced_) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            options_.move(screen->availableGeometry().center() -
                          QPoint(options_.sizeHint().width() / 2, options_.sizeHint().height() / 2));
        optionsPlaced_ = true;
    }
    options_.show();
    options_.raise();
    options_.activateWindow();
}

void Tprog::m_bugreportClick() {
    InfoWindow *w = german() ? bugDe_ : bugEn_;
    if (!w) return;
    w->show();
    w->raise();
}

void Tprog::helpClick() {
    InfoWindow *w = german() ? hilfe_ : hilfeEn_;
    if (!w) return;
    w->show();
    w->raise();
}

void Tprog::FormShow() {
    const QString path = StartConfigurationFile();
    if (QFileInfo::exists(path)) KonfigurationLaden(&start_, path);
}

void Tprog::FormActivate() {
    if (Tag == 0) {
        showMaximized();
        Tag = 1;
    }
}

void Tprog::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        runGuarded([this] { FormShow(); });
    }
}

void Tprog::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void Tprog::closeEvent(QCloseEvent *event) {
    // A failed save is reported, but closing is always allowed.
    if (m_konfig_autosave_alles->isChecked()) runGuarded([this] { m_konfig_alsstartClick(); });
    event->accept();
    start_.close();
}

bool Tprog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == laspenden && event->type() == QEvent::MouseButtonRelease) {
        runGuarded([this] { laspendenClick(); });
        return true;
    }
    if (auto *box = qobject_cast<QComboBox *>(watched);
        box && (box == te_einheit1 || box == te_einheit2 || box == te_einheit3 || box == vgl_einheit)) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                runGuarded([this, box] { te_einheit1Enter(box); });
            break;
        }
        case QEvent::KeyPress:
            runGuarded(
                [this, box, event] { te_einheit1KeyDown(box, static_cast<QKeyEvent *>(event)->key()); });
            break;
        case QEvent::KeyRelease:
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                runGuarded([this, box] { te_einheit1KeyUp(box); });
            break;
        default:
            break;
        }
        return false;
    }
    if (QComboBox *box = unitBoxOfView_.value(watched)) {
        // The open list takes the keyboard; typing goes on in the box's text all the same.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (editingKey(key)) {
                if (event->type() == QEvent::KeyPress)
                    QCoreApplication::sendEvent(box->lineEdit(), key);
                else if (!key->isAutoRepeat())
                    runGuarded([this, box] { te_einheit1KeyUp(box); });
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quantora
