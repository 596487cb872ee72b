/*
 * Checks the dark theme's colours with the WCAG 2 contrast ratio against a 4.5:1 floor. The checks
 * cover palette text and background pairs, the month list's colours, style sheet rules that set
 * both colours, and the live widgets of each window opened under the theme. Other tests check that
 * tones and the colours in the lists' own style sheets are replaced when the dark theme is applied
 * and given back by another theme. They also check that the classic themes keep the classic list
 * colours. cleanup applies NoTheme after each test, because the theme is application-wide and
 * would otherwise carry into the next test.
 */
#include "frame/MainFrame.h"
#include "ledger/TfmMain.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/StringGrid.h"
#include "ui/Themes.h"

#include <cmath>
#include <memory>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    auto channel = [](int value) {
        // Turns an 8-bit sRGB channel into linear light: 0 gives 0 and 255 gives 1.
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Order does not matter. White on black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours
    // give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString describe(const QColor& text, const QColor& background)
{
    return QStringLiteral("%1 on %2: %3:1")
        .arg(text.name(), background.name())
        .arg(contrast(text, background), 0, 'f', 2);
}

// The WCAG minimum for normal text, and the floor every checked pair must reach.
constexpr double kReadable = 4.5;

// What shows behind a widget: the colour of the nearest of it and its parents that paints a
// background (the window at the latest), style sheets included.
QColor groundBehind(const QWidget& w, QPalette::ColorGroup group)
{
    const QWidget* at = &w;
    // Stops at the window at the latest, since the loop ends once isWindow() holds.
    while (!at->isWindow() && !at->autoFillBackground() &&
           !at->testAttribute(Qt::WA_StyledBackground))
        at = at->parentWidget();
    return at->palette().color(group, at->backgroundRole());
}

// Each text of a window that would be hard to read: labels and check boxes on what is behind
// them, fields and lists on their own base, as the widget's palette and style sheet make them.
QStringList unreadableTexts(QWidget& window)
{
    QStringList found;
    auto check = [&](const QWidget& w, const QColor& text, const QColor& ground) {
        if (contrast(text, ground) < kReadable)
            found << QStringLiteral("%1 %2 \"%3\": %4")
                         .arg(QString::fromLatin1(w.metaObject()->className()), w.objectName(),
                              w.property("text").toString(), describe(text, ground));
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // Prepended so the window itself goes through the same checks as its children.
    widgets.prepend(&window);
    for (QWidget* w : std::as_const(widgets)) {
        // Polishing first lets style sheets set the palette before it is read.
        w->ensurePolished();
        const QPalette& p = w->palette();
        // Disabled widgets are judged on the disabled colours they actually show.
        const auto group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QRadioButton*>(w)) {
            check(*w, p.color(group, w->foregroundRole()), groundBehind(*w, group));
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                   qobject_cast<QPlainTextEdit*>(w)) {
            check(*w, p.color(group, QPalette::Text), p.color(group, QPalette::Base));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            check(*w, p.color(group, QPalette::Text), p.color(group, QPalette::Base));
            // The alternate row colour is checked only where the view uses it.
            if (view->alternatingRowColors())
                check(*w, p.color(group, QPalette::Text), p.color(group, QPalette::AlternateBase));
            check(*w, p.color(group, QPalette::HighlightedText),
                  p.color(group, QPalette::Highlight));
        }
    }
    return found;
}

} // namespace

class TestDarkTheme : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ApplyTheme(NoTheme); }

    // Every window opened under the dark theme, with every colour it sets of its own.
    void windowTextsAreReadable_data()
    {
        QTest::addColumn<QString>("window");
        // Left empty for the main window, which needs no command to appear.
        QTest::addColumn<QString>("command"); // menu item, toolbar button or main-window control
        QTest::newRow("main window") << u"fmMain"_s << QString();
        QTest::newRow("options") << u"fmOption"_s << u"mnOption"_s;
        QTest::newRow("categories") << u"fm_Item"_s << u"mnItem"_s;
        QTest::newRow("accounts") << u"fmAcc"_s << u"mnAcc"_s;
        QTest::newRow("budgets") << u"fmBudget"_s << u"mnBudget"_s;
        QTest::newRow("trash") << u"fmTrash"_s << u"mnTrash"_s;
        QTest::newRow("recurring entries") << u"fmRecurring"_s << u"mnRecurring"_s;
        QTest::newRow("statement import") << u"fmImport"_s << u"mnImport"_s;
        QTest::newRow("backup") << u"fmBackup"_s << u"mnBackup"_s;
        QTest::newRow("ftp") << u"fmFtp"_s << u"mnFtp"_s;
        QTest::newRow("compaction") << u"fmCompact"_s << u"N3"_s;
        QTest::newRow("reset") << u"fmDelAll"_s << u"mnDelAll"_s;
        QTest::newRow("memo book") << u"fmMemo"_s << u"mnMemo"_s;
        QTest::newRow("card settlement") << u"fmCard"_s << u"advBtCard"_s;
        QTest::newRow("search") << u"fmSearch"_s << u"advBtSearch"_s;
        QTest::newRow("summaries") << u"fmJip"_s << u"advBtJip"_s;
        QTest::newRow("charts") << u"fmChart"_s << u"advBtChart"_s;
        QTest::newRow("about box") << u"fmAbout"_s << u"mnAbout"_s;
        QTest::newRow("exit dialog") << u"fmExit"_s << u"advBtExit"_s;
        QTest::newRow("category picker") << u"fmItemSel"_s << u"ebGroup"_s;
        QTest::newRow("memo viewer") << u"fmMemoShot"_s << u"lbMemo1"_s;
    }

    void windowTextsAreReadable()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        TestAppFolder app;
        QVERIFY(app.isValid());
        // Seeds one memo row for the memo windows to show.
        app.execMemo(u"Insert Into Memo_Table (ilja, title, content) "
                     "Values ('2007-02-19', '장보기', '우유')"_s);
        ScriptedDialogs dialogs;
        // Applied before the main window is built, so every window starts under the dark theme.
        ApplyTheme(DarkTheme);
        TfmMain main(app.dm());
        new MainFrame(main);
        main.show();

        // The command is tried first as an action, then as a tool button, then as a plain widget
        // that is clicked.
        if (QAction* item = main.findChild<QAction*>(command))
            item->trigger();
        else if (auto* button = main.findChild<QToolButton*>(command))
            button->click();
        else if (auto* control = main.findChild<QWidget*>(command))
            QTest::mouseClick(control, Qt::LeftButton);
        // Every other window is looked up as a direct child of the main window.
        QWidget* w = window == main.objectName()
                         ? &main
                         : main.findChild<QWidget*>(window, Qt::FindDirectChildrenOnly);
        QVERIFY(w);
        const QStringList unreadable = unreadableTexts(*w);
        // On failure, each unreadable text is listed on its own line with its class, name, text
        // and ratio.
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
    }

    void paletteTextIsReadable_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("background");
        const struct {
            const char* name;
            QPalette::ColorRole text, background;
        } pairs[] = {
            {"window text", QPalette::WindowText, QPalette::Window},
            {"text on base", QPalette::Text, QPalette::Base},
            {"text on alternate rows", QPalette::Text, QPalette::AlternateBase},
            {"button text", QPalette::ButtonText, QPalette::Button},
            {"selected text", QPalette::HighlightedText, QPalette::Highlight},
            {"tooltip", QPalette::ToolTipText, QPalette::ToolTipBase},
            {"placeholder", QPalette::PlaceholderText, QPalette::Base},
            {"link on base", QPalette::Link, QPalette::Base},
            {"link on window", QPalette::Link, QPalette::Window},
        };
        for (const auto& p : pairs)
            QTest::newRow(p.name) << int(p.text) << int(p.background);
    }

    void paletteTextIsReadable()
    {
        QFETCH(int, text);
        QFETCH(int, background);
        const QPalette palette = ThemePalette(DarkTheme);
        const QColor fore = palette.color(QPalette::ColorRole(text));
        const QColor back = palette.color(QPalette::ColorRole(background));
        QVERIFY2(contrast(fore, back) >= kReadable, qPrintable(describe(fore, back)));
    }

    void darkBackgroundsLightText()
    {
        const QPalette palette = ThemePalette(DarkTheme);
        // Backgrounds must be darker than 0.05 relative luminance, and texts lighter than 0.6.
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            QVERIFY(luminance(palette.color(role)) < 0.05);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            QVERIFY(luminance(palette.color(role)) > 0.6);
    }

    // Every figure of the month list and of its totals on each kind of row, and the totals on
    // the fields' own background.
    void listColoursAreReadable()
    {
        const ListColors c = ThemeListColors(DarkTheme);
        const QColor fieldBackground = ThemePalette(DarkTheme).color(QPalette::Base);
        // Every list text colour is checked on every kind of row and on the fields' background: 4
        // × 4 = 16 pairs.
        for (const QColor& row : {c.rowEven, c.rowOdd, c.totalRow, fieldBackground})
            for (const QColor& text : {c.text, c.income, c.expense, c.difference})
                QVERIFY2(contrast(text, row) >= kReadable, qPrintable(describe(text, row)));
        QVERIFY2(contrast(c.selectionText, c.selection) >= kReadable,
                 qPrintable(describe(c.selectionText, c.selection)));
        // Income and spending still tell apart at a glance.
        QVERIFY(c.income.hue() != c.expense.hue());
        QVERIFY(c.rowEven != c.rowOdd);
    }

    // The classic looks keep the list's classic colours.
    void lightThemesKeepTheListColours()
    {
        // The three numbered themes and NoTheme all keep the same list and tone colours.
        for (int theme : {0, 1, 2, NoTheme}) {
            const ListColors c = ThemeListColors(theme);
            QCOMPARE(c.rowEven, QColor(Qt::white));
            QCOMPARE(c.rowOdd, QColor(245, 245, 245));
            QCOMPARE(c.selection, QColor(150, 178, 224));
            QCOMPARE(c.income, QColor(Qt::blue));
            QCOMPARE(c.expense, QColor(Qt::red));
            QCOMPARE(c.totalRow, QColor(251, 253, 234));
            QCOMPARE(ThemeToneColors(theme, Tone::Notice).text, QColor(Qt::blue));
            QCOMPARE(ThemeToneColors(theme, Tone::Income).text, QColor(Qt::blue));
            QCOMPARE(ThemeToneColors(theme, Tone::Plate).text, QColor(Qt::white));
        }
    }

    // A text with a tone takes each theme's colour for it and keeps its other declarations.
    void tonesFollowTheTheme()
    {
        QLabel notice;
        // The tone owns the colour; the extra declaration is kept after it in the sheet.
        SetTone(notice, Tone::Notice, QStringLiteral("font-weight: bold;"));
        notice.show();
        ApplyTheme(DarkTheme);
        const QColor dark = ThemeToneColors(DarkTheme, Tone::Notice).text;
        QCOMPARE(notice.styleSheet(),
                 QStringLiteral("color: %1; font-weight: bold;").arg(dark.name()));
        QCOMPARE(notice.palette().color(QPalette::WindowText), dark);
        // Any other theme gives the tone back its classic blue.
        ApplyTheme(1);
        QCOMPARE(notice.palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    // Each rule of the theme's sheet that sets both a text and a background colour.
    void sheetTextIsReadable()
    {
        ApplyTheme(DarkTheme);
        const QString sheet = qApp->styleSheet();
        // rule captures each selector and its declarations. fore needs start, ';' or whitespace
        // before "color:", so the "color:" inside "background-color:" is not taken. Only six-digit
        // hex colours are read.
        static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
        static const QRegularExpression fore(
            QStringLiteral("(?:^|[;\\s])color:\\s*(#[0-9A-Fa-f]{6})"));
        static const QRegularExpression back(
            QStringLiteral("(?:^|[;\\s])background(?:-color)?:\\s*(#[0-9A-Fa-f]{6})"));
        int checked = 0;
        for (auto it = rule.globalMatch(sheet); it.hasNext();) {
            const auto match = it.next();
            const auto text = fore.match(match.captured(2));
            const auto ground = back.match(match.captured(2));
            // Rules that set only one of the two colours are skipped.
            if (!text.hasMatch() || !ground.hasMatch())
                continue;
            const QColor t(text.captured(1));
            const QColor b(ground.captured(1));
            QVERIFY2(contrast(t, b) >= kReadable,
                     qPrintable(match.captured(1).trimmed() + u' ' + describe(t, b)));
            ++checked;
        }
        // Requires at least six checked rules, so a sheet the patterns fail to parse cannot pass
        // by checking nothing.
        QVERIFY(checked >= 6);
    }

    // The lists and the income and spending figures keep colours of their own; the dark theme
    // replaces them, in open windows and in windows opened later, and another theme gives them
    // back. Other sheets are left alone.
    void listsFollowTheTheme()
    {
        StringGrid open;
        open.setObjectName(QStringLiteral("AdvStringGrid_Main"));
        open.setRowColors(Qt::white, QColor(245, 245, 245));
        // The grid's own sheet before any theme, which another theme must restore exactly.
        const QString own = open.styleSheet();
        QLineEdit income;
        income.setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        QLineEdit spending;
        spending.setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
        QLineEdit difference; // the main window's totals give their colours as rgb()
        // Colours given as a name, as hex or as rgb() are all recognised and replaced.
        difference.setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;"));
        QLineEdit plain;
        plain.setStyleSheet(QStringLiteral("background: yellow;"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{&open, &income, &spending, &difference, &plain})
            w->show();

        ApplyTheme(DarkTheme);
        const ListColors c = ThemeListColors(DarkTheme);
        QVERIFY(open.styleSheet().contains(c.rowEven.name()));
        QVERIFY(open.styleSheet().contains(c.text.name()));
        QCOMPARE(income.styleSheet(),
                 QStringLiteral("color: %1; font-weight: bold;").arg(c.income.name()));
        QCOMPARE(spending.styleSheet(),
                 QStringLiteral("color: %1; font-weight: bold;").arg(c.expense.name()));
        QCOMPARE(difference.styleSheet(),
                 QStringLiteral("color: %1; font-weight: bold;").arg(c.difference.name()));
        // A sheet with no text colour is left untouched.
        QCOMPARE(plain.styleSheet(), QStringLiteral("background: yellow;"));
        StringGrid later;
        later.show();
        // A grid shown after the theme is applied picks up the dark row colours too.
        QVERIFY(later.styleSheet().contains(c.rowOdd.name()));

        ApplyTheme(1);
        QCOMPARE(open.styleSheet(), own);
        QCOMPARE(income.styleSheet(), QStringLiteral("color: blue; font-weight: bold;"));
        QCOMPARE(spending.styleSheet(), QStringLiteral("color: #FF0000; font-weight: bold;"));
    }
};

QTEST_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
