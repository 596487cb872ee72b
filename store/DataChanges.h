#pragma once

#include <QObject>

// What a window changed, announced beside the data module so that windows never call each
// other: a window that changes data emits the matching signal, and the main window (or any
// other open view) decides what to refresh.
class DataChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void entriesChanged();    // Main_Table rows posted, edited or deleted
    void categoriesChanged(); // major or minor categories added, renamed, moved or deleted
    void accountsChanged();   // cash, bank accounts or cards (and their balances) changed
    void memosChanged();      // memo book rows saved, changed or deleted
    void settingsChanged();   // money format, theme or password stored in the settings file
    void filesReopened();     // both data files replaced or cycled (restore, download, reset)
    void budgetsChanged();    // a category's budget set, changed or removed
};
