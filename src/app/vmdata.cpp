/*
 * Owns the program's single database connection and the data sets that run on it, reached through
 * the global DM. DataModuleCreate opens the encrypted file in the program folder, checks its
 * tables and starts a page check. Only after that does it create missing indexes and remove staged
 * leftovers. Each refusal shows a message, ends the application and returns false. When the
 * connection is about to close, every child data set is closed first.
 */
#include "app/vmdata.h"

#include "app/database_check.h"
#include "app/database_key.h"
#include "app/store/database_indexes.h"
#include "platform/db/engine_error.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/staging_notes.h"
#include "platform/ui/message.h"

#include <QFileInfo>

namespace polan {

TDM *DM = nullptr;

TDM::TDM(QObject *parent)
    : QObject(parent), UniCon1(this), UniQuery8(UniCon1), UniTable1(UniCon1), UniQry1(UniCon1), Uni_Sfkjl(UniCon1),
      Uni_Zxqk(UniCon1), Uni_Htbg(UniCon1), Uni_Htwy(UniCon1), Uni_Htsp(UniCon1), UniQuery7(UniCon1),
      Uni_dqprint(UniCon1), Uni_PrintSfkinfo(UniCon1), Uni_PrintZxqkinfo(UniCon1), Uni_PrintHtwyinfo(UniCon1),
      Uni_PrintHtspinfo(UniCon1), Uni_PrintHtbginfo(UniCon1), UniQuery(UniCon1), Uni_Httx_1(UniCon1),
      Uni_Httx_2(UniCon1), Uni_Httx_3(UniCon1), Uni_Httx_4(UniCon1), Uni_Httx_5(UniCon1)
{
    // Data sets opened on a connection that closes must not keep stale rows.
    connect(&UniCon1, &db::Connection::aboutToClose, this, [this] {
        // findChildren only reaches data sets parented below this object, which is why the
        // constructor reparents every member.
        for (db::DataSet *d : findChildren<db::DataSet *>())
            d->close();
    });
    // Each member is constructed on UniCon1, and giving it this object as parent lets the
    // aboutToClose handler find it.
    for (db::DataSet *d : std::initializer_list<db::DataSet *>{
             &UniQuery8,        &UniTable1,         &UniQry1,           &Uni_Sfkjl,         &Uni_Zxqk,
             &Uni_Htbg,         &Uni_Htwy,          &Uni_Htsp,          &UniQuery7,         &Uni_dqprint,
             &Uni_PrintSfkinfo, &Uni_PrintZxqkinfo, &Uni_PrintHtwyinfo, &Uni_PrintHtspinfo, &Uni_PrintHtbginfo,
             &UniQuery,         &Uni_Httx_1,        &Uni_Httx_2,        &Uni_Httx_3,        &Uni_Httx_4,
             &Uni_Httx_5})
        d->setParent(this);
}

TDM::~TDM() { DataModuleDestroy(); }

bool TDM::DataModuleCreate()
{
    const QString path = programFolder() + DatabaseFileName;
    if (!QFileInfo::exists(path)) {
        ui::messageBox(MissingDatabaseText, QStringLiteral("错误"), ui::Icon::Error);
        ui::terminateApplication(1);
        return false;
    }
    UniCon1.setDatabase(path);
    UniCon1.setEncryptionKey(DatabaseKey);
    DatabaseProblem problem;
    try {
        // Closing first makes a repeated call start from a fresh open, using the path and key just
        // set.
        UniCon1.close();
        UniCon1.open();
        problem = checkTables(UniCon1, DatabaseFileName);
    } catch (const db::EngineError &e) {
        // Only an engine code marking a damaged file becomes a problem reported through
        // startupRefusal. Any other engine error is refused with its own text.
        if (!db::isDamagedFileCode(e.code()))
            return refuseDatabase(e.text());
        problem = {DamagedDatabaseText, e.engineText()};
    } catch (const Error &e) {
        return refuseDatabase(e.text());
    }
    if (problem.found())
        return refuseDatabase(startupRefusal(problem));

    // Every page is read beside the start, and nothing is written before that has
    // passed. A small file is read at once, so a damaged one never reaches the log-in.
    delete findChild<PageCheck *>();
    auto *pages = new PageCheck(UniCon1, DatabaseKey, DatabaseFileName, this);
    connect(pages, &PageCheck::refused, this, [](const QString &text) {
        ui::showException(text);
        ui::terminateApplication(1);
    });
    // A file up to PageCheckBeforeLogInBytes is read in full here. A larger one is read while the
    // program goes on, and its refused signal ends the application.
    if (QFileInfo(path).size() <= PageCheckBeforeLogInBytes)
        pages->settle();
    if (!pages->refusedFile())
        ensureIndexes(UniCon1); // creating a missing index waits for the check
    // A refused file closes the connection and returns false, after the refused handler has asked
    // the application to end.
    if (pages->refusedFile()) {
        UniCon1.close();
        return false;
    }
    removeStagedLeftovers(); // what a crash or a power cut left half written
    return true;
}

bool TDM::refuseDatabase(const QString &text)
{
    UniCon1.close();
    ui::showException(text);
    ui::terminateApplication(1);
    return false;
}

// The destructor runs this too, so the connection is closed before the member data sets are
// destroyed.
void TDM::DataModuleDestroy() { UniCon1.close(); }

} // namespace polan
