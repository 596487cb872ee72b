#include "frame/Themes.h"
#include "ui/StringGrid.h"

#include <cmath>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QtTest>

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    auto channel = [](int value) {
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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString describe(const QColor& text, const QColor& background)
{
    return QStringLiteral("%1 on %2: %3:1")
        .arg(text.name(), background.name())
        .arg(contrast(text, background), 0, 'f', 2);
}

constexpr double kReadable = 4.5;

} // namespace

class TestDarkTheme : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ApplyTheme(NoTheme); }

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
        for (const QColor& row : {c.rowEven, c.rowOdd, fieldBackground})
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
        for (int theme : {0, 1, 2, NoTheme}) {
            const ListColors c = ThemeListColors(theme);
            QCOMPARE(c.rowEven, QColor(Qt::white));
            QCOMPARE(c.rowOdd, QColor(245, 245, 245));
            QCOMPARE(c.selection, QColor(150, 178, 224));
            QCOMPARE(c.income, QColor(Qt::blue));
            QCOMPARE(c.expense, QColor(Qt::red));
        }
    }

    // Each rule of the theme's sheet that sets both a text and a background colour.
    void sheetTextIsReadable()
    {
        ApplyTheme(DarkTheme);
        const QString sheet = qApp->styleSheet();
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
            if (!text.hasMatch() || !ground.hasMatch())
                continue;
            const QColor t(text.captured(1));
            const QColor b(ground.captured(1));
            QVERIFY2(contrast(t, b) >= kReadable,
                     qPrintable(match.captured(1).trimmed() + u' ' + describe(t, b)));
            ++checked;
        }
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
        const QString own = open.styleSheet();
        QLineEdit income;
        income.setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        QLineEdit spending;
        spending.setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
        QLineEdit difference; // the main window's totals give their colours as rgb()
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
        QCOMPARE(plain.styleSheet(), QStringLiteral("background: yellow;"));
        StringGrid later;
        later.show();
        QVERIFY(later.styleSheet().contains(c.rowOdd.name()));

        ApplyTheme(1);
        QCOMPARE(open.styleSheet(), own);
        QCOMPARE(income.styleSheet(), QStringLiteral("color: blue; font-weight: bold;"));
        QCOMPARE(spending.styleSheet(), QStringLiteral("color: #FF0000; font-weight: bold;"));
    }
};

QTEST_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
