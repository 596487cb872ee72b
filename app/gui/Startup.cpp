#include "app/gui/Startup.h"

#include "app/AppPaths.h"
#include "app/gui/MainFrame.h"
#include "app/SingleInstance.h"
#include "app/TfmPass.h"
#include "ledger/TfmMain.h"
#include "store/TdmData.h"
#include "ui/AppFont.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SetUpApplication(QApplication& app)
{
    // Only the name: a display name would be appended by Qt to every window caption that does
    // not end with it ("알림 — 소담장부"), and captions must read exactly as given.
    QApplication::setApplicationName(AppTitle);
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    ApplyProgramFont(app);
}

QString MissingDataFileMessage(const QString& appDir)
{
    if (QFileInfo::exists(TdmData::ledgerFile(appDir)) &&
        QFileInfo::exists(TdmData::memoFile(appDir)))
        return {};
    return QStringLiteral("가계부 데이타 파일이 존재하지 않습니다\r\n확인 후 다시 실행해 주십시오");
}

QString SecondCopyMessage()
{
    return AppTitle.toUpper() + QStringLiteral(" 프로그램이 이미 실행중입니다");
}

void OpenDataFiles(TdmData& dm, const QString& appDir)
{
    // A file that cannot be opened is reported; the login window still opens, and every later
    // use of that database reports the same error.
    guarded(nullptr, [&] { dm.cnData.open(TdmData::ledgerFile(appDir)); });
    guarded(nullptr, [&] { dm.cnMemo.open(TdmData::memoFile(appDir)); });
}

int RunProgram(QApplication& app)
{
    SetUpApplication(app);

    TdmData dm;
    const SingleInstance guard(AppTitle);
    if (!guard.acquired()) {
        Dialogs::plain(nullptr, SecondCopyMessage());
        return 0;
    }
    const QString missing = MissingDataFileMessage(DataDir());
    if (!missing.isEmpty()) {
        Dialogs::plain(nullptr, missing);
        return 0;
    }
    OpenDataFiles(dm, DataDir());

    TfmPass login(dm);
    TfmMain main(dm);
    MainFrame frame(main);

    QObject::connect(&login, &TfmPass::loggedIn, &main, [&main] { main.show(); });
    QObject::connect(
        &login, &TfmPass::quitRequested, &app, [] { QApplication::exit(0); }, Qt::QueuedConnection);
    QObject::connect(
        &frame, &MainFrame::quitRequested, &app, [] { QApplication::exit(0); },
        Qt::QueuedConnection);
    QApplication::setQuitOnLastWindowClosed(false);
    login.show();
    const int rc = QApplication::exec();
    dm.closeAll();
    return rc;
}
