#pragma once
// The eight flat reference lists (statuses, forms, execution and settlement methods,
// currencies, departments, responsible persons, salespeople) behave alike. This table
// holds everything in which they differ, so one list window and one entry dialog
// serve them all.
#include "refdata/store/flat_list_values.h"

#include <QString>
#include <QVector>

namespace polan {

enum class FlatList { Htzt, Htxs, Zxfs, Jsfs, Moneytype, Depart, Zrr, Ywy };

// What Enter does in a list's entry dialog.
enum class DialogEnter {
    Nothing,     // the name box ignores it
    PressesSave, // the save button is the default button
    MovesToNext, // name box, initials box, save button in turn
};

struct ListMessage
{
    QString text;
    QString caption;
};

// The table, value column and initials come from FlatListTable.
struct FlatListMember : FlatListTable
{
    FlatList list = FlatList::Htzt;
    QString windowClass; // "Tfrmhtxs_set"; the entry dialog's class adds "_add"
    QString caption;
    QString valueTitle;    // grid title of the value column
    bool pickable = false; // the contract editor may open it to choose a value
    QString deleteHead;    // the delete question: head + value + "〗吗？"
    QString emptyChoice;   // refusal of a choice from an empty list

    QString nameLabel;
    QString nameBox; // object name of the dialog's value box
    QString addCaption;
    QString editCaption;
    QString emptyName;
    QString quoteRefusal;
    ListMessage addDuplicate;
    ListMessage editDuplicate;
    QString savedCaption;   // of "保存成功！"
    QString changedCaption; // of "修改成功！"
    DialogEnter enter = DialogEnter::Nothing;

    QString windowObjectName() const { return windowClass.mid(1); } // "frmhtxs_set"
    QString dialogObjectName() const { return windowObjectName() + QStringLiteral("_add"); }
};

const QVector<FlatListMember> &flatListMembers();
const FlatListMember &flatListMember(FlatList list);

} // namespace polan
