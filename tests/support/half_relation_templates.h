#pragma once
// The crafted templates whose payments band has only one key of its relation, and why
// the program refuses each (tests/fixtures/crafted_templates/).
#include <QFile>
#include <QString>

namespace polan::test {

struct HalfRelationTemplate
{
    const char *fixture;
    const char *why;
};

inline const HalfRelationTemplate HalfRelationTemplates[] = {
    {"half_relation_master_key.rmf", "第2栏“明细数据（收付款）”只设置了主数据字段“htbh”，没有设置明细关联字段"},
    {"half_relation_detail_key.rmf", "第2栏“明细数据（收付款）”只设置了明细关联字段“htbh”，没有设置主数据字段"},
};

// Puts the crafted template in the place of the one at path.
inline bool putHalfRelationTemplate(const HalfRelationTemplate &crafted, const QString &path)
{
    QFile::remove(path);
    return QFile::copy(QStringLiteral(POLAN_FIXTURES_DIR "/crafted_templates/") + crafted.fixture, path);
}

} // namespace polan::test
