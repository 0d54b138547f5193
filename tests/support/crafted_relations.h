#pragma once
// The crafted templates whose payments band is bound to its contract by a relation
// that binds nothing, and why the program refuses each (tests/fixtures/crafted_templates/):
// one key without the other (refused when read), or a key that names no field of the
// print queries (refused once they are bound, before anything prints).
#include <QFile>
#include <QString>

namespace polan::test {

struct CraftedRelation
{
    const char *fixture;
    const char *why;
};

inline const CraftedRelation HalfRelationTemplates[] = {
    {"half_relation_master_key.rmf", "第2栏“明细数据（收付款）”只设置了主数据字段“htbh”，没有设置明细关联字段"},
    {"half_relation_detail_key.rmf", "第2栏“明细数据（收付款）”只设置了明细关联字段“htbh”，没有设置主数据字段"},
};

inline const CraftedRelation UnknownKeyTemplates[] = {
    {"unknown_master_key.rmf", "第2栏“明细数据（收付款）”的主数据字段“ht_bh”不是第1栏“主数据”的数据中的字段"},
    {"unknown_detail_key.rmf", "第2栏“明细数据（收付款）”的明细关联字段“contract”不是该栏的数据中的字段"},
};

// Puts the crafted template in the place of the one at path.
inline bool putCraftedTemplate(const CraftedRelation &crafted, const QString &path)
{
    QFile::remove(path);
    return QFile::copy(QStringLiteral(POLAN_FIXTURES_DIR "/crafted_templates/") + crafted.fixture, path);
}

} // namespace polan::test
