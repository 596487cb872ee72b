#pragma once

#include <optional>
#include <QLineEdit>

// Amount entry field: right-aligned, digits with an optional decimal part, "," separators
// while typing, starts as "0", text() keeps the separators. Sign only where allowed.
class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    void setDecimals(int decimals); // 0 or 2
    int decimals() const { return m_decimals; }
    void setMaxChars(int chars); // limit of the shown text, separators included (12, 15)
    int maxChars() const { return m_maxChars; }
    void setSignAllowed(bool allowed);
    bool signAllowed() const { return m_signAllowed; }

    // The amount shown; ok is false when the field is empty or not an amount.
    double value(bool* ok = nullptr) const;
    void setValue(double value); // formatted with the field's decimals

    // Shows a stored amount and keeps it: amountText() gives it back to the cent, however few
    // decimals the field shows, until the text changes (the user types, or the program puts
    // another amount there).
    void loadValue(double stored);
    bool keepsLoadedValue() const { return m_loaded.has_value(); }
    // The amount to store: the loaded one while the field still holds it, else the text.
    QString amountText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reformat();
    void textChangedSinceLoad();
    std::optional<double> m_loaded;
    bool m_loading = false;
    int m_decimals = 0;
    int m_maxChars = 12;
    bool m_signAllowed = false;
    bool m_reformatting = false;
};
