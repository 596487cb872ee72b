#pragma once

#include "store/Database.h"
#include "store/DataChanges.h"

// The data module: the two connections and one query object per feature.
class TdmData {
public:
    TdmData();
    TdmData(const TdmData&) = delete;
    TdmData& operator=(const TdmData&) = delete;

    // Opens Data/Jb-Data.mdb on cnData and Data/Mm-Data.mdb on cnMemo under appDir.
    void openAll(const QString& appDir);
    void closeAll();
    void reopenAll();

    static QString ledgerFile(const QString& appDir); // <appDir>/Data/Jb-Data.mdb
    static QString memoFile(const QString& appDir);   // <appDir>/Data/Mm-Data.mdb

    Connection cnData;
    Connection cnMemo;

    Query qrPass;
    Query qrAcc;
    Query qrMain;
    Query qrSettleDn;
    Query qrItem;
    Query qrItemSel;
    Query qrSearch;
    Query qrChartY;
    Query qrChartM;
    Query qrDelAll;
    Query qrDelAll2;
    Query qrMemo;

    // Announcements of what a window changed; see DataChanges.
    DataChanges changes;
};
