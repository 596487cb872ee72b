#pragma once

class QApplication;

// Makes 굴림체 9 pt the font of every window. Where 굴림체 is not installed it resolves to the
// fixed-pitch NanumGothicCoding, then NanumGothic, so Hangul never shows as empty boxes.
void ApplyProgramFont(QApplication& app);
