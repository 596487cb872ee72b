#pragma once

#include <QColor>

class QPalette;
class QString;
class QWidget;

// The window themes by their stored number: 0 "비스타 스타일", 1 "XP 스타일", 2 "롱혼 스타일",
// 4 "다크 스타일"; any other number is none (stored as 3). Applied to the whole application at
// once.
inline constexpr int NoTheme = 3;
inline constexpr int DarkTheme = 4;

// A stored number as a theme: 0-2 and 4 as they are, anything else NoTheme.
int ThemeOf(int stored);
void ApplyTheme(int skinIndex);
int CurrentTheme(); // 0-2, 4, or 3 when none is applied

// The palette a theme gives the application; for none, the one the program started with.
QPalette ThemePalette(int skinIndex);

// The colours of the month list and of the totals under it: rows, their text, the selected row,
// and the income, spending and difference figures. The light themes keep the list's classic
// colours; the dark theme has its own, every text readable on every row.
// The summaries' totals rows have a background of their own (a pale cream in the light themes).
struct ListColors {
    QColor rowEven, rowOdd, text, selection, selectionText, income, expense, difference, totalRow;
};
ListColors ThemeListColors(int skinIndex);
ListColors CurrentListColors();

// Texts that keep colours of their own, named by what they say: a window's notice ("※ 주 의"),
// warnings and the marks of required fields (and budgets spent past their amount), budgets
// nearly spent, the income, spending and difference figures, the dark plates in front of fields,
// and a read-only field shaded like the window. The light themes
// keep the classic colours; the dark theme has readable ones of its own. An invalid colour
// leaves that part to the palette.
enum class Tone { Notice, Warning, Caution, Income, Expense, Difference, Plate, Shaded };
struct ToneColors {
    QColor text, background;
};
ToneColors ThemeToneColors(int skinIndex, Tone tone);

// Gives w the current theme's colours for tone, with `rest` (more style-sheet declarations such
// as "font-weight: bold;") kept beside them; w takes the new colours when the theme changes.
void SetTone(QWidget& w, Tone tone, const QString& rest = {});
