#pragma once

#include <QLineEdit>

// One-line edit whose limit counts CP949 bytes (a Hangul syllable 2, ASCII 1).
class LimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitedLineEdit(int maxBytes, QWidget* parent = nullptr);
    void setMaxBytes(int maxBytes);
    int maxBytes() const { return m_maxBytes; }

private:
    void enforce();
    int m_maxBytes;
};
