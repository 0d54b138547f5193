// Times the statistics with 100,000 contracts and five records of each kind per
// contract in a copy of the delivered database: every summary, every detail query and
// a combined search, each loaded the program's way (the shared result query, rows
// packed at open) beside a plain SQLCipher program stepping the same statement on the
// same file with the same key and reading every value.
//
//   build/bench/stats_bench [contracts]
#include "app/database_key.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/vector_state.h"
#include "platform/shell/program_folder.h"
#include "stats/criteria.h"
#include "stats/htzhsearch.h"
#include "stats/result_query.h"
#include "stats/store/result_statements.h"

#include "bench_start.h"
#include "contracts_folder.h"
#include "linked_engine.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

using namespace polan;
using namespace polan::stats;

namespace {

// Wall time of one call in milliseconds: QElapsedTimer's nanoseconds divided by 1e6, so 2,500,000
// ns reads as 2.5 ms.
double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The raw engine: open, key, step every row and read every column.
class RawEngine
{
public:
    // Opens the existing file read-write without creating it, then gives the key before any
    // statement, since every page is read through it. None of these return codes is checked, so a
    // bad path or key shows first at the prepare in run, which prints the engine's message.
    explicit RawEngine(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(m_db, DatabaseKey.constData(), int(DatabaseKey.size()));
        registerLinkedMoneyUnits(m_db);
    }
    ~RawEngine() { sqlite3_close(m_db); }

    // Prepares the statement once and steps it to the end, touching every column of every row. The
    // sum is returned as a sign the values were read, or -1 when preparing fails. A row (42, 0.0,
    // NULL, 'abc') adds 1 + 0 + 0 + 3 = 4.
    qint64 run(const QString &sql) const
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(m_db));
            return -1;
        }
        qint64 bytes = 0;
        const int columns = sqlite3_column_count(statement);
        // The comma operator runs clearVectorUpperHalves before every step and compares only the
        // step's result, so SQLITE_DONE and any error code both end the loop.
        while ((polan::db::clearVectorUpperHalves(), sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    bytes += sqlite3_column_int64(statement, c) != 0;
                    break;
                case SQLITE_FLOAT:
                    bytes += sqlite3_column_double(statement, c) != 0;
                    break;
                case SQLITE_NULL:
                    break;
                // Text and blobs: asking for the text first makes sqlite3_column_bytes give the
                // UTF-8 length, so each Chinese character counts its three bytes.
                default:
                    sqlite3_column_text(statement, c);
                    bytes += sqlite3_column_bytes(statement, c);
                }
            }
        }
        sqlite3_finalize(statement);
        return bytes;
    }

private:
    sqlite3 *m_db = nullptr;
};

// The statement lines are joined with no separator into one SQL text, which both sides run. The
// printed row count is whatever programQuery holds after the last program load. For example,
// program 120 ms against raw 80 ms prints ratio 1.50.
void compare(const char *name, const RawEngine &raw, const QStringList &lines, db::Query &programQuery,
             const std::function<void()> &programLoad)
{
    const QString sql = lines.join(QString());
    raw.run(sql); // warm the cache for both
    // Turn about, best of five each: the machine's other work hits both sides alike.
    double rawMs = 1e300;
    // Both minimums start at 1e300, so the first of the five runs always replaces them.
    double programMs = 1e300;
    for (int run = 0; run < 5; ++run) {
        rawMs = std::min(rawMs, elapsedMs([&] { raw.run(sql); }));
        programMs = std::min(programMs, elapsedMs(programLoad));
    }
    std::printf("%s: program %.1f ms, raw %.1f ms, ratio %.2f (%d rows)\n", name, programMs, rawMs, programMs / rawMs,
                programQuery.recordCount());
}

// The contracts, each with five records of every follow-up kind.
void fillRegister(TDM &dm, int contracts)
{
    // All six inserts run in one transaction, committed only after the last, and the commit falls
    // inside the timing. The recursive CTE counts i from 1 to contracts, so 3 contracts give
    // HT-000001 to HT-000003.
    timed("insert contracts and records", [&] {
        db::TransactionGuard transaction(dm.UniCon1);
        const QString numbers = QStringLiteral(
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                    .arg(contracts);
        // Every column is derived from i. Signing dates spread over 1500 days from 2020-01-01, so
        // the searched range 2021–2022 picks out a share of them: i = 400 signs on 2021-02-04. The
        // category alternates with i % 2, and the payment kind follows i % 3.
        dm.UniCon1.execute(
            numbers
            + QStringLiteral("INSERT INTO pactinfo (htbh, htmc, htfl, sfklx, htje, money_type, htjf, htyf, ywy, htzt, "
                             "htqdrq, end_date, htsfgd, zrbm, lrr, htlrrq) SELECT printf('HT-%06d', i), "
                             "'合同' || ((i * 7919) % 100003), CASE i % 2 WHEN 0 THEN '采购' ELSE '销售' END, "
                             "CASE i % 3 WHEN 0 THEN '付款' ELSE '收款' END, (i % 10000) * 1.25, '人民币', "
                             "'甲方单位' || (i % 500), '乙方单位' || (i % 700), '业务员' || (i % 50), '执行中', "
                             "date('2020-01-01', '+' || (i % 1500) || ' days'), "
                             "date('2021-01-01', '+' || (i % 1500) || ' days'), i % 2, '部门' || (i % 20), "
                             "'系统管理员', '2024-01-01' FROM n"));
        // Here i runs from 0 to contracts × 5 − 1, and i / 5 + 1 gives five consecutive rows to
        // each contract. Rows i = 0..4 go to HT-000001 and i = 5..9 to HT-000002, while the
        // numbers such as SF-0000007 stay unique per i.
        const QString fiveEach
            = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 * 5 - 1) ").arg(contracts);
        const QString contract = QStringLiteral("printf('HT-%06d', i / 5 + 1)");
        // Record dates cycle over 1800 days from 2020-01-01.
        const QString day = QStringLiteral("date('2020-01-01', '+' || (i % 1800) || ' days')");
        dm.UniCon1.execute(fiveEach
                           + QStringLiteral("INSERT INTO sfkjl (htbh, sfbh, fpje, sjje, jsfs, sfrq, lrr, lrrq) "
                                            "SELECT %1, printf('SF-%07d', i), (i % 997) * 1.5, (i % 991) * 1.25, "
                                            "'转账', %2, '系统管理员', '2024-01-01' FROM n")
                                 .arg(contract, day));
        dm.UniCon1.execute(fiveEach
                           + QStringLiteral("INSERT INTO htzxqk (htbh, rq, zrr, zxjd, htzxqksm) SELECT %1, %2, "
                                            "'责任人', '进度' || (i % 10), '执行情况说明文字' FROM n")
                                 .arg(contract, day));
        dm.UniCon1.execute(fiveEach
                           + QStringLiteral("INSERT INTO htbgqk (htbh, bgbh, bgxm, bgq, bgh, bgrq) SELECT %1, "
                                            "printf('BG-%07d', i), '合同金额', '1000', '2000', %2 FROM n")
                                 .arg(contract, day));
        dm.UniCon1.execute(fiveEach
                           + QStringLiteral("INSERT INTO htwyqk (htbh, wybh, dfdsr, wyje, wyyy, wyksrq) SELECT "
                                            "%1, printf('WY-%07d', i), '对方', (i % 500) * 2.5, '原因', %2 FROM n")
                                 .arg(contract, day));
        dm.UniCon1.execute(fiveEach
                           + QStringLiteral("INSERT INTO htspqk (htbh, spbh, sprq, spje, spyy) SELECT %1, "
                                            "printf('SP-%07d', i), %2, (i % 300) * 3.5, '原因' FROM n")
                                 .arg(contract, day));
        transaction.commit();
    });
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    // The contract count comes from the command line through countArgument.
    const int contracts = countArgument(argc, argv);

    QTemporaryDir folder;
    TDM dm;
    // Without a usable contracts folder the benchmark stops with exit code 1 before inserting
    // anything.
    if (!openContractsFolder(folder, dm))
        return 1;
    fillRegister(dm, contracts);

    // The raw engine opens the same file only after the fill has committed, so it sees every
    // inserted row.
    const RawEngine raw(folder.filePath(DatabaseFileName));
    const QString condition = QStringLiteral("pactinfo.htqdrq between '2021-01-01' and '2022-12-31'");
    // Each entry pairs a printed name with the statement lines that both sides run. The searched
    // entries add the signing-date condition.
    const struct
    {
        const char *name;
        QStringList lines;
    } loads[] = {
        {"payment details", paymentDetailStatement(ResultLoad::All)},
        {"payment details, searched", paymentDetailStatement(ResultLoad::Condition, condition)},
        {"summary per contract", paymentSummaryStatement(PaymentSummary::ByContract, ResultLoad::All)},
        {"summary per counterparty pair", paymentSummaryStatement(PaymentSummary::ByParty, ResultLoad::All)},
        {"summary per salesperson", paymentSummaryStatement(PaymentSummary::BySalesperson, ResultLoad::All)},
        {"summary per contract, searched",
         paymentSummaryStatement(PaymentSummary::ByContract, ResultLoad::Condition, condition)},
        {"execution records", recordQueryStatement(RecordQuery::Execution, ResultLoad::All)},
        {"change records", recordQueryStatement(RecordQuery::Change, ResultLoad::All)},
        {"breach records", recordQueryStatement(RecordQuery::Breach, ResultLoad::All)},
        {"claim records", recordQueryStatement(RecordQuery::Claim, ResultLoad::All)},
    };
    // The lines are captured by value, so each program load owns its own copy of the statement.
    for (const auto &l : loads) {
        const QStringList lines = l.lines;
        // The program side loads through loadResultQuery. The row count is read from dm.UniQuery.
        compare(l.name, raw, lines, dm.UniQuery, [lines] { loadResultQuery(lines); });
    }

    // The combined search as its dialog makes it: a fuzzy name and a signing range.
    const Criterion name{CriterionKind::Text, {}, {}, QStringLiteral("htmc"), ReferenceList::None, {}, {}, {}};
    const Criterion signedOn{CriterionKind::DateRange, {}, {}, QStringLiteral("htqdrq"),
                             ReferenceList::None,      {}, {}, {}};
    // The first criterion takes the text 合同1 for htmc. The second takes the date range 2021-01-01
    // to 2022-12-31 for htqdrq.
    const QString filter = buildCondition({name, signedOn},
                                          {{QStringLiteral("合同1"), false, {}, {}},
                                           {QString(), true, QDate(2021, 1, 1), QDate(2022, 12, 31)}},
                                          true, QStringLiteral("htbh"));
    const QString search = combinedSearchStatement(filter);
    // UniQry1 is closed and its SQL set again on every timed run, so each run loads the rows anew
    // instead of reusing an open result.
    db::Query &contractsQuery = dm.UniQry1;
    compare("combined search", raw, {search}, contractsQuery, [&] {
        contractsQuery.close();
        contractsQuery.setSql(search);
        contractsQuery.open();
    });
    DM = nullptr;
    return 0;
}
