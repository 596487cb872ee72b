// Runs the example of docs/testing.md, so the documentation cannot drift from the code. The
// build copies the first code block of that page into docs/testing-example.inc.
#include "ledger/TfmMain.h"
#include "store/Today.h"
#include "support/Fixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/ModelGrid.h"

#include <QPushButton>
#include <QtTest>

class TestDocExample : public QObject {
    Q_OBJECT

private slots:
    void exampleOfTheTestingPage()
    {
#include "docs/testing-example.inc"
    }
};

QTEST_MAIN(TestDocExample)
#include "tst_docexample.moc"
