/*
 * Builds a temporary program folder by running the data-file tool in a temporary directory. It
 * then points AppDir at that folder and creates a data module, opening it when asked. m_valid
 * becomes true only when every step succeeds. The destructor closes the data module if there is
 * one and clears AppDir again.
 */
#include "support/TestAppFolder.h"

#include "app/AppPaths.h"
#include "app/AppSettings.h"

#include <QDir>
#include <QProcess>

TestAppFolder::TestAppFolder(bool openData)
{
    if (!m_dir.isValid())
        return;
    // If the directory or the tool fails, m_dm stays null, so dm(), exec and scalar need isValid()
    // to be true.
    const int rc = QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {m_dir.path()});
    if (rc != 0)
        return;
    SetAppDir(m_dir.path());
    m_dm = std::make_unique<TdmData>();
    if (openData)
        m_dm->openAll(m_dir.path());
    m_valid = true;
}

TestAppFolder::~TestAppFolder()
{
    // With openData false, closeAll still runs on the unopened module.
    if (m_dm)
        m_dm->closeAll();
    // AppDir is cleared even when construction stopped early.
    SetAppDir(QString());
}

QString TestAppFolder::settingsPath() const
{
    return m_dir.filePath(QStringLiteral("설정.ini"));
}

void TestAppFolder::exec(const QString& sql)
{
    m_dm->cnData.execute(sql);
}

void TestAppFolder::execMemo(const QString& sql)
{
    m_dm->cnMemo.execute(sql);
}

QString TestAppFolder::scalar(const QString& sql)
{
    Query q(m_dm->cnData);
    q.setSql(sql);
    q.open();
    // A query with no rows gives an empty string.
    if (q.eof())
        return {};
    return q.text(QStringLiteral("v"));
}
