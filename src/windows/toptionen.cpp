#include "named.h"
#include "toptionen.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>
#include <utility>
#include <vector>

#include "numbers/syntax_check.h"
#include "tstart.h"

namespace quantora {

namespace {

QComboBox *numberBox(QWidget *parent, const char *name, int last, const QString &text) {
    auto *box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i <= last; ++i)
        box->addItem(QString::number(i));
    box->setCurrentText(text);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);
    return box;
}

} // namespace

char Toptionen::LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() > 32 && point[0].unicode() < 127) return point[0].toLatin1();
    return '.';
}

Toptionen::Toptionen(Tstart &start, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      start_(start) {
    setObjectName(QStringLiteral("Toptionen"));
    DecimalSeparator = LocaleDecimalSeparator();

    gb1 = named(new QGroupBox(this), "gb1");
    rb_general = named(new QRadioButton(gb1), "rb_general");
    Label11 = named(new QLabel(QStringLiteral("120"), gb1), "Label11");
    Label10 = named(new QLabel(gb1), "Label10");
    cb_general = numberBox(gb1, "cb_general", 4, QStringLiteral("3"));
    rb_fixed = named(new QRadioButton(gb1), "rb_fixed");
    Label13 = named(new QLabel(QStringLiteral("120,00"), gb1), "Label13");
    Label12 = named(new QLabel(gb1), "Label12");
    cb_fixed = numberBox(gb1, "cb_fixed", 18, QStringLiteral("18"));
    rb_exponent = named(new QRadioButton(gb1), "rb_exponent");
    Label15 = named(new QLabel(QStringLiteral("1,2E2"), gb1), "Label15");
    Label14 = named(new QLabel(gb1), "Label14");
    cb_exponent = numberBox(gb1, "cb_exponent", 4, QStringLiteral("3"));
    Label2 = named(new QLabel(gb1), "Label2");
    cb_stellen = numberBox(gb1, "cb_stellen", 18, QStringLiteral("6"));
    cb_autopref = named(new QCheckBox(gb1), "cb_autopref");
    cb_bruch = named(new QCheckBox(gb1), "cb_bruch");
    rb_general->setChecked(true);
    cb_bruch->setChecked(true);
    for (QLabel *example : {Label11, Label13, Label15})
        example->setStyleSheet(QStringLiteral("color: #555;"));

    auto *g1 = new QGridLayout(gb1);
    g1->addWidget(rb_general, 0, 0);
    g1->addWidget(Label11, 0, 1);
    g1->addWidget(Label10, 0, 2, Qt::AlignRight);
    g1->addWidget(cb_general, 0, 3);
    g1->addWidget(rb_fixed, 1, 0);
    g1->addWidget(Label13, 1, 1);
    g1->addWidget(Label12, 1, 2, Qt::AlignRight);
    g1->addWidget(cb_fixed, 1, 3);
    g1->addWidget(rb_exponent, 2, 0);
    g1->addWidget(Label15, 2, 1);
    g1->addWidget(Label14, 2, 2, Qt::AlignRight);
    g1->addWidget(cb_exponent, 2, 3);
    g1->addWidget(Label2, 3, 0, 1, 3, Qt::AlignRight);
    g1->addWidget(cb_stellen, 3, 3);
    g1->addWidget(cb_autopref, 4, 0, 1, 4);
    g1->addWidget(cb_bruch, 5, 0, 1, 4);
    g1->setColumnStretch(2, 1);

    gb2 = named(new QGroupBox(this), "gb2");
    Label1 = named(new QLabel(gb2), "Label1");
    ed_sep = named(new QLineEdit(QStringLiteral(" "), gb2), "ed_sep");
    Label3 = named(new QLabel(gb2), "Label3");
    ed_sep_pe = named(new QLineEdit(QStringLiteral("-"), gb2), "ed_sep_pe");
    Label4 = named(new QLabel(gb2), "Label4");
    ed_sep_pa = named(new QLineEdit(gb2), "ed_sep_pa");
    cb_ersteunit = named(new QCheckBox(gb2), "cb_ersteunit");
    ed_ersteunit = named(new QLineEdit(QStringLiteral("/"), gb2), "ed_ersteunit");
    rb_abk = named(new QRadioButton(gb2), "rb_abk");
    rb_einh = named(new QRadioButton(gb2), "rb_einh");
    cb_ersteunit->setChecked(true);
    rb_abk->setChecked(true);
    auto *g2 = new QGridLayout(gb2);
    const QList<QPair<QWidget *, QLineEdit *>> pairs = {
        {Label1, ed_sep}, {Label3, ed_sep_pe}, {Label4, ed_sep_pa}, {cb_ersteunit, ed_ersteunit}};
    int r = 0;
    for (const auto &[label, edit] : pairs) {
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 16);
        g2->addWidget(label, r, 0);
        g2->addWidget(edit, r, 1);
        ++r;
    }
    g2->addWidget(rb_abk, r++, 0, 1, 2);
    g2->addWidget(rb_einh, r++, 0, 1, 2);
    g2->setColumnStretch(0, 1);

    gb3 = named(new QGroupBox(this), "gb3");
    rb_dsys = named(new QRadioButton(gb3), "rb_dsys");
    rb_dcomma = named(new QRadioButton(gb3), "rb_dcomma");
    rb_dpunkt = named(new QRadioButton(gb3), "rb_dpunkt");
    rb_dsys->setChecked(true);
    auto *g3 = new QHBoxLayout(gb3);
    g3->addWidget(rb_dsys);
    g3->addWidget(rb_dcomma);
    g3->addWidget(rb_dpunkt);
    g3->addStretch();

    OK = named(new QPushButton(QStringLiteral("OK"), this), "OK");
    OK->setDefault(true);
    Label9 = named(new QLabel(this), "Label9");
    laspenden = named(new QLabel(this), "laspenden");
    laspenden->setCursor(Qt::PointingHandCursor);
    laspenden->setStyleSheet(QStringLiteral("color: #1d5fa8; text-decoration: underline;"));
    laspenden->installEventFilter(this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label9);
    bottom->addWidget(laspenden);
    bottom->addStretch();
    bottom->addWidget(OK);
    auto *main = new QVBoxLayout(this);
    main->addWidget(gb1);
    main->addWidget(gb2);
    main->addWidget(gb3);
    main->addLayout(bottom);

    for (QComboBox *box : {cb_general, cb_fixed, cb_exponent, cb_stellen}) {
        connect(box, &QComboBox::activated, this, [this] { EinheitenWechsel(); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { EinheitenWechsel(); });
    }
    auto onChecked = [this](QRadioButton *rb, void (Toptionen::*handler)()) {
        connect(rb, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked) (this->*handler)();
        });
    };
    onChecked(rb_general, &Toptionen::rb_generalClick);
    onChecked(rb_exponent, &Toptionen::rb_generalClick);
    onChecked(rb_fixed, &Toptionen::rb_fixedClick);
    onChecked(rb_dsys, &Toptionen::rb_dsysClick);
    onChecked(rb_dcomma, &Toptionen::rb_dcommaClick);
    onChecked(rb_dpunkt, &Toptionen::rb_dpunktClick);
    connect(OK, &QPushButton::clicked, this, &Toptionen::OKClick);

    setTabOrder(rb_general, cb_general);
    setTabOrder(cb_general, rb_fixed);
    setTabOrder(rb_fixed, cb_fixed);
    setTabOrder(cb_fixed, rb_exponent);
    setTabOrder(rb_exponent, cb_exponent);
    setTabOrder(cb_exponent, cb_stellen);
    setTabOrder(cb_stellen, cb_autopref);
    setTabOrder(cb_autopref, cb_bruch);
    setTabOrder(cb_bruch, ed_sep);
    setTabOrder(ed_sep, ed_sep_pe);
    setTabOrder(ed_sep_pe, ed_sep_pa);
    setTabOrder(ed_sep_pa, cb_ersteunit);
    setTabOrder(cb_ersteunit, ed_ersteunit);
    setTabOrder(ed_ersteunit, rb_abk);
    setTabOrder(rb_abk, rb_dsys);
    setTabOrder(rb_dsys, OK);

    FormCreate();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Toptionen::FormCreate() {
    Sprache();
    SystemDecimalSeparator = DecimalSeparator;
}

void Toptionen::EinheitenWechsel() {
    auto take = [](const QComboBox *box, int &target) {
        int v = 0;
        const QByteArray text = box->currentText().toLatin1();
        if (ParseIntegerText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), v))
            target = v;
    };
    if (rb_general->isChecked()) {
        take(cb_general, FormatDigits);
        take(cb_stellen, FormatPrecision);
    }
    if (rb_fixed->isChecked()) {
        take(cb_fixed, FormatPrecision);
        take(cb_stellen, FormatDigits);
    }
    if (rb_exponent->isChecked()) {
        take(cb_exponent, FormatDigits);
        take(cb_stellen, FormatPrecision);
    }
    VorschauRealisieren();
}

void Toptionen::VorschauRealisieren() {
    if (preview) preview();
}

void Toptionen::rb_dsysClick() {
    DecimalSeparator = SystemDecimalSeparator;
    VorschauRealisieren();
}

void Toptionen::rb_dcommaClick() {
    DecimalSeparator = ',';
    VorschauRealisieren();
}

void Toptionen::rb_dpunktClick() {
    DecimalSeparator = '.';
    VorschauRealisieren();
}

void Toptionen::OKClick() { hide(); }

OptionsState Toptionen::state() const {
    OptionsState s;
    s.ed_sep = ed_sep->text();
    s.cb_ersteunit = cb_ersteunit->isChecked();
    s.ed_ersteunit = ed_ersteunit->text();
    s.rb_abk = rb_abk->isChecked();
    s.rb_einh = rb_einh->isChecked();
    s.ed_sep_pe = ed_sep_pe->text();
    s.ed_sep_pa = ed_sep_pa->text();
    s.cb_stellen = cb_stellen->currentText();
    s.rb_general = rb_general->isChecked();
    s.rb_fixed = rb_fixed->isChecked();
    s.rb_exponent = rb_exponent->isChecked();
    s.cb_exponent = cb_exponent->currentText();
    s.cb_fixed = cb_fixed->currentText();
    s.cb_general = cb_general->currentText();
    s.cb_autopref = cb_autopref->isChecked();
    s.cb_bruch = cb_bruch->isChecked();
    s.rb_dsys = rb_dsys->isChecked();
    s.rb_dcomma = rb_dcomma->isChecked();
    s.rb_dpunkt = rb_dpunkt->isChecked();
    return s;
}

void Toptionen::applyState(const OptionsState &s, const QStringList &clicked) {
    {
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (QObject *o : std::initializer_list<QObject *>{
                 ed_sep, cb_ersteunit, ed_ersteunit, rb_abk, rb_einh, ed_sep_pe, ed_sep_pa, cb_stellen,
                 rb_general, rb_fixed, rb_exponent, cb_exponent, cb_fixed, cb_general, cb_autopref, cb_bruch,
                 rb_dsys, rb_dcomma, rb_dpunkt})
            quiet.push_back(std::make_unique<QSignalBlocker>(o));
        auto setText = [](QComboBox *box, const QString &text) {
            const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0) box->setCurrentIndex(i);
            if (box->currentText() != text) box->setEditText(text);
        };
        ed_sep->setText(s.ed_sep);
        cb_ersteunit->setChecked(s.cb_ersteunit);
        ed_ersteunit->setText(s.ed_ersteunit);
        ed_sep_pe->setText(s.ed_sep_pe);
        ed_sep_pa->setText(s.ed_sep_pa);
        setText(cb_stellen, s.cb_stellen);
        setText(cb_exponent, s.cb_exponent);
        setText(cb_fixed, s.cb_fixed);
        setText(cb_general, s.cb_general);
        cb_autopref->setChecked(s.cb_autopref);
        cb_bruch->setChecked(s.cb_bruch);
        // A checked button of a group unchecks the others itself; unchecking alone is refused.
        const std::pair<QRadioButton *, bool> radios[] = {
            {rb_abk, s.rb_abk},       {rb_einh, s.rb_einh},         {rb_general, s.rb_general},
            {rb_fixed, s.rb_fixed},   {rb_exponent, s.rb_exponent}, {rb_dsys, s.rb_dsys},
            {rb_dcomma, s.rb_dcomma}, {rb_dpunkt, s.rb_dpunkt}};
        for (const auto &[button, checked] : radios)
            if (checked) button->setChecked(true);
    }

    // The clicks take effect; the caller refreshes the main window once at the end.
    const std::function<void()> refresh = std::exchange(preview, nullptr);
    for (const QString &name : clicked) {
        if (name == QLatin1String("rb_general") || name == QLatin1String("rb_exponent")) rb_generalClick();
        if (name == QLatin1String("rb_fixed")) rb_fixedClick();
        if (name == QLatin1String("rb_dsys")) rb_dsysClick();
        if (name == QLatin1String("rb_dcomma")) rb_dcommaClick();
        if (name == QLatin1String("rb_dpunkt")) rb_dpunktClick();
    }
    preview = refresh;
    DeriveFormatNumbers(s, FormatPrecision, FormatDigits);
    const QChar separator =
        DecimalSeparatorOf(s, QChar::fromLatin1(SystemDecimalSeparator), QChar::fromLatin1(DecimalSeparator));
    DecimalSeparator = separator.toLatin1();
}

FormatOptions Toptionen::formatOptions() const {
    FormatOptions o;
    o.style = rb_fixed->isChecked()      ? NumberStyle::Fixed
              : rb_exponent->isChecked() ? NumberStyle::Exponent
                                         : NumberStyle::General;
    o.precision = FormatPrecision;
    o.digits = FormatDigits;
    o.fractions = cb_bruch->isChecked();
    o.decimalSeparator = DecimalSeparator;
    return o;
}

CopyOptions Toptionen::copyOptions() const {
    CopyOptions o;
    o.valueSeparator = ed_sep->text();
    o.prefixAbbrSeparator = ed_sep_pa->text();
    o.prefixNameSeparator = ed_sep_pe->text();
    o.firstNameOnly = cb_ersteunit->isChecked();
    o.nameSeparator = ed_ersteunit->text();
    o.preferNames = rb_einh->isChecked();
    return o;
}

bool Toptionen::eventFilter(QObject *watched, QEvent *event) {
    if (watched == laspenden && event->type() == QEvent::MouseButtonRelease) {
        if (showHelp) showHelp();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Toptionen::Sprache() {
    const bool de = start_.LanguageCode() == QLatin1String("de");
    auto t = [de](const char *german, const char *english) {
        return QString::fromUtf8(de ? german : english);
    };
    setWindowTitle(t("Optionen", "Options"));
    gb1->setTitle(t("Formatierung der Zahlenwerte", "Format of the Values"));
    rb_general->setText(t("Einfach", "General"));
    Label10->setText(t("Exponent-Stellen:", "Exponent-Places:"));
    rb_fixed->setText(t("Feste Länge", "Fixed Length"));
    Label12->setText(t("Stellen vor Komma:", "Digits before Point:"));
    rb_exponent->setText(t("Wissenschaftlich", "Scientific"));
    Label14->setText(t("Exponent-Stellen:", "Exponent-Places:"));
    Label2->setText(t("Jeweils verwendete Nachkommastellen:", "Each with this Number of Decimal Places:"));
    cb_autopref->setText(
        t("Automatisch Präfixe setzen (1000 m -> 1 km)", "Set Prefixes automatically (1000 m -> 1 km)"));
    cb_bruch->setText(t("Bruchschreibweise anwenden (0,3333.. -> 1/3)", "Use Fractions (0.3333.. -> 1/3)"));
    gb2->setTitle(t("Formatierung der Einheitenbezeichnungen", "Format of the Units"));
    Label1->setText(t("Zeichen zwischen Wert und Einheit:", "Character between Value and Unit:"));
    Label3->setText(t("Zeichen zwischen Präfix und Einheit:", "Character between Prefix and Unit:"));
    Label4->setText(t("Zeichen zwischen Präfix und Abkürzung:", "Character between Prefix and Shortcut:"));
    cb_ersteunit->setText(t("Einheit nach diesem Zeichen abschneiden:", "Cut Unit after this Character:"));
    rb_abk->setText(t("Abkürzung bevorzugen", "Prefer Shortcuts"));
    rb_einh->setText(t("Vollen Einheitennamen bevorzugen", "Prefer full Names of Units"));
    gb3->setTitle(t("Dezimal Trenner", "Decimal Separator"));
    rb_dsys->setText(t("System", "System"));
    rb_dcomma->setText(t("Komma (1,0)", "Comma (1,0)"));
    rb_dpunkt->setText(t("Punkt (1.0)", "Point (1.0)"));
    Label9->setText(t("Hilfe erhalten Sie auf:", "For help you can go to:"));
    laspenden->setText(t("Quantora-Hilfe", "Quantora Help"));
}

} // namespace quantora
