#include "frame/Startup.h"

#include "app/AppPaths.h"
#include "app/SingleInstance.h"
#include "frame/MainFrame.h"
#include "frame/TfmPass.h"
#include "ledger/EntryTrash.h"
#include "ledger/TfmMain.h"
#include "store/DataFileCheck.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/AppFont.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <utility>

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

QString UnusableDataFileMessage(const QString& appDir)
{
    const std::pair<QString, DataFileKind> files[] = {
        {TdmData::ledgerFile(appDir), DataFileKind::Ledger},
        {TdmData::memoFile(appDir), DataFileKind::Memo},
    };
    for (const auto& [path, kind] : files) {
        const QString problem = checkDataFile(path, kind);
        if (!problem.isEmpty())
            return problem + QStringLiteral("\r\n\r\n백업해 둔 파일로 이 파일을 복구한 후 다시 "
                                            "실행해 주십시오");
    }
    return {};
}

QString SecondCopyMessage()
{
    return AppTitle.toUpper() + QStringLiteral(" 프로그램이 이미 실행중입니다");
}

void OpenDataFiles(TdmData& dm, const QString& dataDir)
{
    // A file that cannot be opened is reported; the login window still opens, and every later
    // use of that database reports the same error.
    const QString notOpened = QStringLiteral("데이타 파일을 열지 못했습니다.");
    guarded(nullptr, notOpened, [&] { dm.cnData.open(TdmData::ledgerFile(dataDir)); });
    guarded(nullptr, notOpened, [&] { dm.cnMemo.open(TdmData::memoFile(dataDir)); });
    // Deleted entries stay in the trash for a month.
    if (dm.cnData.isOpen())
        guarded(nullptr, [&] { EntryTrash(dm).sweep(Today()); });
}

int RunProgram(QApplication& app)
{
    SetUpApplication(app);

    TdmData dm;
    const QString dataDir = DataDir();
    const SingleInstance guard(SingleCopyLockName(dataDir));
    if (!guard.acquired()) {
        Dialogs::plain(nullptr, SecondCopyMessage());
        return 0;
    }
    const QString problem = PrepareDataFolder(dataDir, AppDir());
    if (!problem.isEmpty()) {
        Dialogs::plain(nullptr, problem);
        return 1;
    }
    const QString missing = MissingDataFileMessage(dataDir);
    if (!missing.isEmpty()) {
        Dialogs::plain(nullptr, missing);
        return 0;
    }
    // A damaged or foreign file would fail at every use; the user is told which and what to do.
    const QString unusable = UnusableDataFileMessage(dataDir);
    if (!unusable.isEmpty()) {
        Dialogs::plain(nullptr, unusable);
        return 0;
    }
    OpenDataFiles(dm, dataDir);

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
