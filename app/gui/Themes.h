#pragma once

// The window themes: 0 "비스타 스타일", 1 "XP 스타일", 2 "롱혼 스타일", anything else none.
// Applied to the whole application at once.
void ApplyTheme(int skinIndex);
int CurrentTheme(); // 0-2, or 3 when none is applied
