/*
 * Switches the whole application between looks. Each look pairs a palette built by paletteOf with
 * a style sheet, and apply sets both on the application under the Fusion style. ApplyTheme records
 * the theme in g_theme and saves the starting style and palette once, so that a value without a
 * look can restore them; it then passes every widget through recolour. An event filter installed
 * once recolours widgets polished later while the dark theme is active. Lists and figure fields
 * keep their own sheets in a widget property while dark colours replace them, and get them back
 * under any other theme; widgets given a tone by SetTone have their sheet rebuilt for every theme.
 */
#include "ui/Themes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>

// Each look is the Fusion style with its own palette and a style sheet for the frame (menu bar,
// toolbar, buttons, headers). Set on the application, so every open window follows at once.
// "None" brings back the style and palette the program started with. The dark look also
// re-colours the lists and the month's totals, whose colours live in style sheets of their own
// that an application sheet cannot reach.

namespace {

// One look: the colours paletteOf turns into palette roles, and sheet, which points at a raw
// UTF-16 literal with static storage.
struct Look {
    QColor window, base, alternate, text, button, highlight, highlightText, tooltip;
    const char16_t* sheet;
};

// The look for theme 0. The next two constants serve themes 1 and 2, and kDark serves DarkTheme,
// as lookOf maps them.
const Look kVista = {QColor(0xEE, 0xF3, 0xFA), QColor(0xFF, 0xFF, 0xFF), QColor(0xF3, 0xF8, 0xFE),
                     QColor(0x1E, 0x2B, 0x3C), QColor(0xE8, 0xF0, 0xFA), QColor(0x39, 0x8E, 0xE0),
                     QColor(0xFF, 0xFF, 0xFF), QColor(0xF7, 0xFB, 0xFF), uR"(
QMainWindow, QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 #F6F9FD, stop:1 #DDE8F5); }
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE8F6);
    border-bottom: 1px solid #A9C2DE; }
QMenuBar::item { padding: 3px 9px; background: transparent; border-radius: 3px; }
QMenuBar::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 #EAF5FD, stop:1 #C4E1F8); border: 1px solid #7EB4EA; }
QMenu { background: #FBFCFE; border: 1px solid #97B3D4; padding: 2px; }
QMenu::item { padding: 4px 24px 4px 24px; border-radius: 3px; }
QMenu::item:selected { background: #D5E8FB; color: #0B2A4A; border: 1px solid #8DBCEB; }
QMenu::item:disabled { color: #9AA7B5; }
QMenu::separator { height: 1px; background: #C6D6EA; margin: 3px 6px; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FDFEFF,
    stop:0.48 #E3EEFB, stop:0.52 #D2E3F7, stop:1 #C3D9F3);
    border-bottom: 1px solid #8FB0D6; spacing: 2px; padding: 2px; }
QToolBar::separator { width: 1px; background: #A3BFDF; margin: 4px 2px; }
QToolBar QToolButton { color: #15365C; border: 1px solid transparent; border-radius: 4px;
    padding: 2px 4px; }
QToolBar QToolButton:hover { border: 1px solid #66A7E8; background: qlineargradient(
    x1:0, y1:0, x2:0, y2:1, stop:0 #F2F9FF, stop:0.5 #D5EBFD, stop:1 #B9DCFB); }
QToolBar QToolButton:pressed { background: #A7CDF2; border: 1px solid #3C7FB1; }
QToolBar QToolButton:disabled { color: #8CA0B8; }
QPushButton { color: #1E2B3C; border: 1px solid #7A9CC4; border-radius: 3px;
    padding: 3px 10px; min-width: 56px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 #FFFFFF, stop:0.49 #EDF3FA, stop:0.5 #DDE8F5, stop:1 #CFDFF1); }
QPushButton:hover { border-color: #3C8FE0; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 #F3FAFF, stop:0.49 #DDF0FE, stop:0.5 #C3E4FC, stop:1 #ADD8FA); }
QPushButton:pressed { background: #9FCCF2; }
QPushButton:disabled { color: #97A5B5; border-color: #B8C8DA; }
QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #E7EFF9,
    stop:1 #CCDDF1); border-top: 1px solid #A9C2DE; color: #15365C; }
QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF,
    stop:1 #DCE8F6); border: 0; border-right: 1px solid #B5CAE3;
    border-bottom: 1px solid #B5CAE3; padding: 2px 4px; color: #1E2B3C; }
QGroupBox { border: 1px solid #A9C2DE; border-radius: 5px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1B4F8A; }
QToolTip { color: #1E2B3C; background: #F7FBFF; border: 1px solid #7A9CC4; }
)"};

const Look kXp = {QColor(0xEC, 0xE9, 0xD8), QColor(0xFF, 0xFF, 0xFF), QColor(0xF7, 0xF5, 0xEC),
                  QColor(0x00, 0x00, 0x00), QColor(0xF4, 0xF3, 0xEE), QColor(0x31, 0x6A, 0xC5),
                  QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xE1), uR"(
QMainWindow, QDialog { background: #ECE9D8; }
QMenuBar { background: #ECE9D8; border-bottom: 1px solid #C5C2B2; }
QMenuBar::item { padding: 3px 8px; background: transparent; }
QMenuBar::item:selected { background: #316AC5; color: #FFFFFF; }
QMenu { background: #FFFFFF; border: 1px solid #ACA899; padding: 1px; }
QMenu::item { padding: 4px 24px 4px 24px; }
QMenu::item:selected { background: #316AC5; color: #FFFFFF; }
QMenu::item:disabled { color: #ACA899; }
QMenu::separator { height: 1px; background: #ACA899; margin: 3px 2px; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3A8CF8,
    stop:0.08 #2A76E8, stop:0.5 #1F5FD6, stop:0.92 #1A52C3, stop:1 #0F3D9F);
    border-bottom: 2px solid #0A2D7A; spacing: 2px; padding: 2px; }
QToolBar::separator { width: 2px; margin: 4px 2px; background: qlineargradient(
    x1:0, y1:0, x2:1, y2:0, stop:0 #143F94, stop:0.5 #143F94, stop:0.51 #5A9BF8, stop:1 #5A9BF8); }
QToolBar QToolButton { color: #FFFFFF; border: 1px solid transparent; border-radius: 3px;
    padding: 2px 4px; }
QToolBar QToolButton:hover { background: #3C81F0; border: 1px solid #9CC3FF; }
QToolBar QToolButton:pressed { background: #1946A8; border: 1px solid #0A2D7A; }
QToolBar QToolButton:disabled { color: #8EAEE6; }
QPushButton { color: #000000; border: 1px solid #003C74; border-radius: 3px; padding: 3px 10px; min-width: 56px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:0.85 #ECEBE6,
    stop:1 #D6D0C5); }
QPushButton:hover { border: 2px solid #F8B33C; padding: 2px 9px; }
QPushButton:focus { border: 2px solid #7DA2CE; padding: 2px 9px; }
QPushButton:pressed { background: #E3E2DA; }
QPushButton:disabled { color: #ACA899; border-color: #C9C7BA; }
QStatusBar { background: #ECE9D8; border-top: 1px solid #C5C2B2; }
QStatusBar::item { border: 1px solid #ACA899; }
QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF,
    stop:0.8 #F1EFE2, stop:1 #E2DEC9); border: 0; border-right: 1px solid #C7C5B2;
    border-bottom: 3px solid #E2DEC9; padding: 2px 4px; }
QGroupBox { border: 1px solid #D0D0BF; border-radius: 4px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #0046D5; }
QToolTip { color: #000000; background: #FFFFE1; border: 1px solid #000000; }
)"};

const Look kLonghorn = {
    QColor(0xDD, 0xE7, 0xE2), QColor(0xFB, 0xFD, 0xFC), QColor(0xEC, 0xF4, 0xF0),
    QColor(0x16, 0x26, 0x20), QColor(0xD2, 0xE0, 0xD9), QColor(0x2F, 0x8F, 0x6A),
    QColor(0xFF, 0xFF, 0xFF), QColor(0xEE, 0xF7, 0xF2), uR"(
QMainWindow, QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 #E6EEEA, stop:1 #C9D9D1); }
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #46555C, stop:1 #2C383E);
    color: #E4EEE9; border-bottom: 1px solid #1A2226; }
QMenuBar::item { padding: 3px 9px; background: transparent; border-radius: 2px; }
QMenuBar::item:selected { background: #3F9F7A; color: #FFFFFF; }
QMenu { background: #F3F8F5; border: 1px solid #3D4B51; padding: 2px; }
QMenu::item { padding: 4px 24px 4px 24px; }
QMenu::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 #52B48C, stop:1 #2F8F6A); color: #FFFFFF; }
QMenu::item:disabled { color: #98A8A0; }
QMenu::separator { height: 1px; background: #A9BDB3; margin: 3px 6px; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3A474D,
    stop:0.5 #262F34, stop:1 #171D20); border-bottom: 2px solid #3F9F7A; spacing: 2px;
    padding: 2px; }
QToolBar::separator { width: 1px; background: #56666D; margin: 4px 2px; }
QToolBar QToolButton { color: #DDEBE4; border: 1px solid transparent; border-radius: 5px;
    padding: 2px 4px; }
QToolBar QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 #4E6A62, stop:1 #2F4640); border: 1px solid #5CC79C; color: #FFFFFF; }
QToolBar QToolButton:pressed { background: #2F8F6A; }
QToolBar QToolButton:disabled { color: #6F7F86; }
QPushButton { color: #FFFFFF; border: 1px solid #1F6B4E; border-radius: 4px; padding: 3px 10px; min-width: 56px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5DBB95, stop:0.5 #3C9E78,
    stop:1 #2D8463); }
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6FD0A8,
    stop:0.5 #48B087, stop:1 #379470); }
QPushButton:pressed { background: #26704F; }
QPushButton:disabled { color: #C6D6CE; background: #9DB3A8; border-color: #879D92; }
QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #36434A,
    stop:1 #222B30); color: #DDEBE4; }
QStatusBar QLabel { color: #DDEBE4; }
QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EEF5F1,
    stop:1 #CBDDD4); border: 0; border-right: 1px solid #A9BDB3;
    border-bottom: 1px solid #8FA89C; padding: 2px 4px; color: #16261F; }
QGroupBox { border: 1px solid #8FA89C; border-radius: 6px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1F6B4E; }
QToolTip { color: #E4EEE9; background: #2C383E; border: 1px solid #3F9F7A; }
)"};

// Dark: every text colour here is at least 4.5:1 against the background it is drawn on.
const Look kDark = {QColor(0x1E, 0x22, 0x26), QColor(0x27, 0x2C, 0x31), QColor(0x2E, 0x34, 0x3A),
                    QColor(0xE4, 0xE7, 0xEB), QColor(0x30, 0x36, 0x3D), QColor(0x2E, 0x6B, 0xB0),
                    QColor(0xFF, 0xFF, 0xFF), QColor(0x2E, 0x34, 0x3A), uR"(
QMainWindow, QDialog { background: #1E2226; }
QMenuBar { background: #252A2F; color: #E4E7EB; border-bottom: 1px solid #3A4148; }
QMenuBar::item { padding: 3px 9px; background: transparent; border-radius: 3px; }
QMenuBar::item:selected { background: #2E6BB0; color: #FFFFFF; }
QMenu { background: #272C31; color: #E4E7EB; border: 1px solid #454D56; padding: 2px; }
QMenu::item { padding: 4px 24px 4px 24px; border-radius: 3px; }
QMenu::item:selected { background: #2E6BB0; color: #FFFFFF; }
QMenu::item:disabled { color: #8C969E; }
QMenu::separator { height: 1px; background: #454D56; margin: 3px 6px; }
QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2B3137, stop:1 #22272C);
    border-bottom: 1px solid #3A4148; spacing: 2px; padding: 2px; }
QToolBar::separator { width: 1px; background: #454D56; margin: 4px 2px; }
QToolBar QToolButton { color: #E4E7EB; border: 1px solid transparent; border-radius: 4px;
    padding: 2px 4px; }
QToolBar QToolButton:hover { background: #343B43; border: 1px solid #5B8FD0; }
QToolBar QToolButton:pressed { background: #2E6BB0; }
QToolBar QToolButton:disabled { color: #8C969E; }
QPushButton { color: #E4E7EB; background: #30363D; border: 1px solid #56606B; border-radius: 3px;
    padding: 3px 10px; min-width: 56px; }
QPushButton:hover { border-color: #5B8FD0; background: #363D45; }
QPushButton:pressed { background: #2E6BB0; color: #FFFFFF; }
QPushButton:disabled { color: #8C969E; border-color: #3A4148; }
QStatusBar { background: #252A2F; color: #E4E7EB; border-top: 1px solid #3A4148; }
QStatusBar QLabel { color: #E4E7EB; }
QHeaderView::section { background: #30363D; color: #E4E7EB; border: 0;
    border-right: 1px solid #454D56; border-bottom: 1px solid #454D56; padding: 2px 4px; }
QGroupBox { border: 1px solid #454D56; border-radius: 5px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #9CC2F0; }
QToolTip { color: #E4E7EB; background: #2E343A; border: 1px solid #5B8FD0; }
)"};

// Positional ListColors for the dark theme. In the order used by name in this file, they are even
// rows, odd rows, text, selection, selection text, then the income, expense and difference figure
// colours, followed by a ninth field.
const ListColors kDarkList = {
    QColor(0x27, 0x2C, 0x31), QColor(0x2E, 0x34, 0x3A), QColor(0xE4, 0xE7, 0xEB),
    QColor(0x2E, 0x6B, 0xB0), QColor(0xFF, 0xFF, 0xFF), QColor(0x86, 0xB7, 0xFF),
    QColor(0xFF, 0x8F, 0x87), QColor(0x7C, 0xD6, 0x8F), QColor(0x3A, 0x38, 0x28)};

// The style name and palette the application had before the first ApplyTheme. saved makes sure
// they are captured only once, so applying a look never overwrites them.
struct Original {
    bool saved = false;
    QString styleName;
    QPalette palette;
};

// A function-local static, created on first use and shared by ApplyTheme, applyNone and
// ThemePalette.
Original& original()
{
    static Original o;
    return o;
}

// Starts from a default QPalette and overrides the roles a look defines; the tooltip text reuses
// the main text colour.
QPalette paletteOf(const Look& look)
{
    QPalette p;
    p.setColor(QPalette::Window, look.window);
    p.setColor(QPalette::WindowText, look.text);
    p.setColor(QPalette::Base, look.base);
    p.setColor(QPalette::AlternateBase, look.alternate);
    p.setColor(QPalette::Text, look.text);
    p.setColor(QPalette::Button, look.button);
    p.setColor(QPalette::ButtonText, look.text);
    p.setColor(QPalette::Highlight, look.highlight);
    p.setColor(QPalette::HighlightedText, look.highlightText);
    p.setColor(QPalette::ToolTipBase, look.tooltip);
    p.setColor(QPalette::ToolTipText, look.text);
    // A look counts as dark when its window colour has lightness below 128. Only then are the
    // link, bevel and shadow roles replaced; light looks keep the default palette's values for
    // them.
    const bool dark = look.window.lightness() < 128;
    p.setColor(QPalette::PlaceholderText, dark ? QColor(0x9A, 0xA3, 0xAD) : look.text.lighter(250));
    if (dark) {
        p.setColor(QPalette::Link, QColor(0x86, 0xB7, 0xFF));
        p.setColor(QPalette::LinkVisited, QColor(0xC3, 0xA6, 0xFF));
        p.setColor(QPalette::BrightText, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(QPalette::Light, look.button.lighter(150));
        p.setColor(QPalette::Midlight, look.button.lighter(125));
        p.setColor(QPalette::Mid, look.button.darker(120));
        p.setColor(QPalette::Dark, look.window.darker(150));
        p.setColor(QPalette::Shadow, QColor(0x0A, 0x0C, 0x0E));
    }
    // Disabled text uses the same grey under every look.
    const QColor grey(0x8C, 0x96, 0x9E);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    p.setColor(QPalette::Disabled, QPalette::Text, grey);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    return p;
}

void apply(const Look& look)
{
    // Switches to Fusion only when the current style is not already Fusion (names compared
    // case-insensitively), so repeated theme changes do not create a new style each time.
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Palette before sheet: the sheet's rules then draw over the palette where both set a colour.
    QApplication::setPalette(paletteOf(look));
    // Under an application style sheet a password field's own sheet no longer picks its mask
    // character; the rule has to be part of the application's sheet.
    qApp->setStyleSheet(QString::fromUtf16(look.sheet) +
                        QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

// Themes 0 to 2 and DarkTheme have a look. Any other value gives null, and ApplyTheme and
// ThemePalette fall back to the saved original.
const Look* lookOf(int theme)
{
    switch (theme) {
    case 0:
        return &kVista;
    case 1:
        return &kXp;
    case 2:
        return &kLonghorn;
    case DarkTheme:
        return &kDark;
    default:
        return nullptr;
    }
}

// Lists (the program's grids and the month list) and the income, spending and difference
// figures under them keep colours in style sheets of their own. Under the dark theme they get the
// theme's colours; their own sheet is kept in a property and given back when another theme is
// chosen.
const char* const kOwnSheet = "sodamOwnSheet";

// A figure's text colour in its own sheet: the classic blue, red or green.
const QRegularExpression& figureColour()
{
    // Matches a color declaration at the start of the sheet or after ';', whitespace or '{'. The
    // colour must be one of three, written as a name, a six-digit hex or an rgb() triple, and must
    // end at whitespace, ';', '}' or the end; group 2 is the colour text. 'background-color: red'
    // does not match, because the character before 'color' is '-'.
    static const QRegularExpression colour(
        QStringLiteral(
            "(^|[;\\s{])color:\\s*(blue|red|green|#0000ff|#ff0000|#008000|"
            "rgb\\(\\s*0\\s*,\\s*0\\s*,\\s*255\\s*\\)|rgb\\(\\s*255\\s*,\\s*0\\s*,\\s*0\\s*\\)|"
            "rgb\\(\\s*0\\s*,\\s*128\\s*,\\s*0\\s*\\))(?=[\\s;}]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    return colour;
}

// An rgb() text yields its three numbers; names and hex go through QColor::fromString, so 'blue'
// and '#0000ff' both give the same QColor.
QColor classicColour(const QString& text)
{
    static const QRegularExpression channels(
        QStringLiteral("(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)"));
    const QRegularExpressionMatch rgb = channels.match(text);
    if (rgb.hasMatch())
        return QColor(rgb.captured(1).toInt(), rgb.captured(2).toInt(), rgb.captured(3).toInt());
    return QColor::fromString(text);
}

// Grids are recognised by class name through the meta-object; one other widget is recognised by
// its object name.
bool isList(const QWidget& w)
{
    return w.inherits("StringGrid") || w.objectName() == u"AdvStringGrid_Main";
}

// darkSheetFor is called only after takesThemeColours has accepted the widget, so for a non-list
// field, group 2 of the match exists.
QString darkSheetFor(const QWidget& w, const QString& own)
{
    const ListColors& c = kDarkList;
    // A list's own sheet is replaced as a whole by item-view rules built from kDarkList.
    if (isList(w))
        return QStringLiteral("QAbstractItemView { background-color: %1; "
                              "alternate-background-color: %2; color: %3; "
                              "selection-background-color: %4; selection-color: %5; }")
            .arg(c.rowEven.name(), c.rowOdd.name(), c.text.name(), c.selection.name(),
                 c.selectionText.name());
    // For a figure field, only the colour value is swapped and the rest of its sheet stays: in
    // 'color: red; font-weight: bold' only 'red' becomes the expense colour's name.
    QString sheet = own;
    const QRegularExpressionMatch match = figureColour().match(own);
    // Named, hexadecimal or rgb(): one of the three classic colours, told apart by its channels.
    const QColor classic = classicColour(match.captured(2));
    // Blue maps to the income colour and red to expense. Anything else the pattern accepts, which
    // leaves only green, maps to the difference colour.
    const QColor dark = classic == QColor(Qt::blue)  ? c.income
                        : classic == QColor(Qt::red) ? c.expense
                                                     : c.difference;
    return sheet.replace(match.capturedStart(2), match.capturedLength(2), dark.name());
}

// Texts with a tone of their own keep the tone in a property and their other declarations in
// another; their sheet is written anew for each theme.
const char* const kTone = "sodamTone";
const char* const kToneRest = "sodamToneRest";

// Read by the event filter, CurrentTheme, CurrentListColors and SetTone; ApplyTheme replaces it
// before doing anything else.
int g_theme = 3;

// A declaration is written only for a valid colour, and the kept rest follows. Notice on a light
// theme gives 'color: #0000ff; ' plus the rest; Shaded gives only a background-color, so the text
// colour is left to the palette.
QString toneSheet(int theme, Tone tone, const QString& rest)
{
    const ToneColors colours = ThemeToneColors(theme, tone);
    QString sheet;
    if (colours.text.isValid())
        sheet += QStringLiteral("color: %1; ").arg(colours.text.name());
    if (colours.background.isValid())
        sheet += QStringLiteral("background-color: %1; ").arg(colours.background.name());
    return sheet + rest;
}

// Lists always take dark colours. Other widgets take them only when they are line edits whose
// sheet holds one of the classic figure colours.
bool takesThemeColours(const QWidget& w, const QString& own)
{
    return isList(w) ||
           (qobject_cast<const QLineEdit*>(&w) && figureColour().match(own).hasMatch());
}

// A toned widget is rebuilt for every theme and skips the rest. Otherwise, leaving the dark theme
// puts the kept sheet back and clears the property.
void recolour(QWidget& w, int theme)
{
    if (const QVariant tone = w.property(kTone); tone.isValid()) {
        w.setStyleSheet(
            toneSheet(theme, static_cast<Tone>(tone.toInt()), w.property(kToneRest).toString()));
        return;
    }
    const QVariant kept = w.property(kOwnSheet);
    if (theme != DarkTheme) {
        if (kept.isValid()) {
            w.setProperty(kOwnSheet, QVariant());
            w.setStyleSheet(kept.toString());
        }
        return;
    }
    // When a kept sheet exists it is used instead of the current one, so applying the dark theme
    // twice never stores the dark sheet as the widget's own.
    const QString own = kept.isValid() ? kept.toString() : w.styleSheet();
    if (!takesThemeColours(w, own))
        return;
    // The own sheet is stored before it is replaced, so the next non-dark theme can restore it.
    w.setProperty(kOwnSheet, own);
    w.setStyleSheet(darkSheetFor(w, own));
}

// Windows opened later take the theme's colours when they are first shown.
class NewWidgetColours final : public QObject {
public:
    using QObject::QObject;

protected:
    // Polish arrives before a widget is first shown. Only the dark theme needs work here, because
    // under other themes widget sheets stay as set, and SetTone writes tones for the current theme
    // itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && g_theme == DarkTheme && watched->isWidgetType())
            recolour(*static_cast<QWidget*>(watched), g_theme);
        // Returns the base result (false), so the event still reaches the widget.
        return QObject::eventFilter(watched, event);
    }
};

void watchNewWidgets()
{
    // QPointer becomes null if the filter is destroyed, and a new one is then installed. Otherwise
    // a single filter serves every later theme change.
    static QPointer<NewWidgetColours> filter;
    if (filter)
        return;
    filter = new NewWidgetColours(qApp);
    qApp->installEventFilter(filter);
}

// Restores the saved style only when it differs from the current one; if the factory cannot create
// that name, the current style stays. The palette and the empty application sheet are reset every
// time.
void applyNone()
{
    const Original& o = original();
    if (QApplication::style()->name().compare(o.styleName, Qt::CaseInsensitive) != 0) {
        if (QStyle* style = QStyleFactory::create(o.styleName))
            QApplication::setStyle(style);
    }
    QApplication::setPalette(o.palette);
    qApp->setStyleSheet(QString());
}

} // namespace

int ThemeOf(int stored)
{
    // 1 stays 1 and DarkTheme stays DarkTheme; -1, 7 or any other value becomes NoTheme.
    return (stored >= 0 && stored <= 2) || stored == DarkTheme ? stored : NoTheme;
}

void ApplyTheme(int skinIndex)
{
    // The theme is recorded before the qApp check, so a call made before the application exists
    // still sets what CurrentTheme and SetTone read later.
    g_theme = ThemeOf(skinIndex);
    if (!qApp)
        return;
    Original& o = original();
    // Capture happens before any look is applied, so it records the style and palette the program
    // started with.
    if (!o.saved) {
        o.saved = true;
        o.styleName = QApplication::style()->name();
        o.palette = QApplication::palette();
    }
    // A theme without a look (NoTheme) goes back to the saved original instead.
    if (const Look* look = lookOf(g_theme))
        apply(*look);
    else
        applyNone();
    watchNewWidgets();
    // Existing widgets are recoloured after the application palette and sheet are set; widgets
    // created later are covered by the filter.
    for (QWidget* w : QApplication::allWidgets())
        recolour(*w, g_theme);
}

int CurrentTheme()
{
    return g_theme;
}

QPalette ThemePalette(int skinIndex)
{
    if (const Look* look = lookOf(ThemeOf(skinIndex)))
        return paletteOf(*look);
    // Without a look: the saved original palette once ApplyTheme has captured it, else the
    // application's current one.
    return original().saved ? original().palette : QApplication::palette();
}

ListColors ThemeListColors(int skinIndex)
{
    if (ThemeOf(skinIndex) == DarkTheme)
        return kDarkList;
    // Every theme other than DarkTheme shares fixed list colours. Only the text colour follows
    // that theme's palette, so NoTheme takes it from the original palette.
    return {Qt::white,
            QColor(245, 245, 245),
            ThemePalette(skinIndex).color(QPalette::Text),
            QColor(150, 178, 224),
            Qt::white,
            QColor(0, 0, 255),
            QColor(255, 0, 0),
            QColor(0, 128, 0),
            QColor(251, 253, 234)};
}

ListColors CurrentListColors()
{
    return ThemeListColors(g_theme);
}

// The income, expense and difference tones reuse the list figure colours, so under the dark theme
// a toned figure matches a recoloured figure field. Plate sets both text and background; Shaded
// sets only a background, the theme palette's window colour.
ToneColors ThemeToneColors(int skinIndex, Tone tone)
{
    const bool dark = ThemeOf(skinIndex) == DarkTheme;
    const ListColors list = ThemeListColors(skinIndex);
    switch (tone) {
    case Tone::Notice:
        return {dark ? QColor(0x86, 0xB7, 0xFF) : QColor(Qt::blue), {}};
    case Tone::Warning:
        return {dark ? QColor(0xFF, 0x7B, 0x72) : QColor(0xC0, 0x00, 0x00), {}};
    case Tone::Caution:
        return {dark ? QColor(0xE3, 0xB3, 0x41) : QColor(0x9A, 0x5B, 0x00), {}};
    case Tone::Income:
        return {list.income, {}};
    case Tone::Expense:
        return {list.expense, {}};
    case Tone::Difference:
        return {list.difference, {}};
    case Tone::Plate:
        return dark ? ToneColors{QColor(0xE4, 0xE7, 0xEB), QColor(0x3A, 0x44, 0x50)}
                    : ToneColors{Qt::white, QColor(0x3C, 0x46, 0x50)};
    case Tone::Shaded:
        return {{}, ThemePalette(skinIndex).color(QPalette::Window)};
    }
    // A tone value not handled above gives two invalid colours, so toneSheet writes only the rest.
    return {};
}

// Both properties are stored so that recolour can rebuild the sheet for later themes; this call
// writes it for the current one. Once set, the tone takes precedence over the kept-sheet handling
// in recolour.
void SetTone(QWidget& w, Tone tone, const QString& rest)
{
    w.setProperty(kTone, static_cast<int>(tone));
    w.setProperty(kToneRest, rest);
    w.setStyleSheet(toneSheet(g_theme, tone, rest));
}
