#pragma once

#include "data/Calculator.h"
#include "server/TRequestContext.h"

#include <QSet>

class CSiteDatabase;
class TLiveNetwork;
class TRecordStore;

/// Runs `CalcExec` on the server's one calculator: a stored procedure of "Calculations", defined when
/// first called, or a whole script that is run once and forgotten. Scripts read the model through
/// `_ModelTableByName` and cannot change it; the server's own topology functions read the live network.
class TCalcService
{
public:
    static constexpr int timeLimitMs = 2000;

    TCalcService(CSiteDatabase& db, TRecordStore& store, const TLiveNetwork& network);

    TReply calcExec(TRequestContext& context);
    /// The stored procedures are read again when next called.
    void forgetStored();

private:
    TResult<> defineStored(const QByteArray& name);

    CSiteDatabase& m_db;
    TRecordStore& m_store;
    TCalculator m_calculator;
    QSet<QByteArray> m_stored;
};
