#pragma once

#include <QColor>

class QPalette;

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
struct ListColors {
    QColor rowEven, rowOdd, text, selection, selectionText, income, expense, difference;
};
ListColors ThemeListColors(int skinIndex);
ListColors CurrentListColors();
