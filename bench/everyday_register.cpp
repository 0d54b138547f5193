/*
 * Generates the everyday register's rows through the raw engine. fill walks contract numbers
 * upward from 1. For each one, Filler draws a Contract (signing day, number, amount, party),
 * inserts its pactinfo row and then its payment, execution, breach, claim and change rows, all
 * tied together by the contract number. Every random value comes from the single mt19937 inside
 * Draw, taken in the fixed order of the calls, so adding, removing or reordering a draw changes
 * every later row. Insert statements are prepared once per table, cached in Filler and finalized
 * when it is destroyed.
 */
#include "everyday_register.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace everyday {
namespace {

QStringList words(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); }

// No word here holds a character of the name keywords, so only the chosen names hit them.
const QStringList Places = words("北京 上海 广州 深圳 杭州 南京 成都 武汉 西安 重庆 天津 苏州 长沙 郑州 济南 青岛 沈阳 "
                                 "大连 厦门 福州 合肥 昆明 南宁 贵阳 太原 石家庄 哈尔滨 长春 兰州 南昌 无锡 宁波 "
                                 "温州 佛山 东莞 珠海 烟台 徐州 扬州 常州");
const QStringList NameWords = words("设备 办公 用品 道路 工程 材料 软件 硬件 网络 安装 维修 改造 车辆 物资 电力 管道 "
                                    "监控 装修 咨询 培训 运输 仓储 印刷 医疗 器械 绿化 保洁 餐饮 空调 电梯 消防 照明 "
                                    "钢材 水泥 木材 电缆 仪器 化验 数据 平台 厂房 宿舍 食堂 园区 二期 三号楼");
// Both suffixes contain NameHitsHalf, and contractName picks from this list with chance 0.5, so
// about half of all names hit that keyword.
const QStringList HalfSuffixes = words("服务合同 服务协议");
const QStringList OtherSuffixes = words("采购合同 销售合同 租赁合同 施工合同 协议");
const QStringList CompanyCores = words("华信 宏达 永泰 金鼎 恒通 瑞丰 中联 天宇 新星 远航 鑫源 博远 利民 安泰 嘉禾 "
                                       "正和 同创 盛世 东方 南方 北辰 西部 汇丰 德隆 信达 国泰 长城 黄河 长江 泰山 "
                                       "明珠 海天 红星 光明 万通 伟业 富强 兴隆 顺达 和平 立信 启明 卓越 精工 凯旋 "
                                       "华夏 宇通 晨光 佳禾 联合");
const QStringList Industries = words("科技 建设 贸易 实业 电子 物流 化工 机械 医药 食品");
const QStringList Surnames = words("王 李 张 刘 陈 杨 赵 黄 周 吴 徐 孙 胡 朱 高 林 何 郭 马 罗");
const QStringList GivenNames = words("伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀英 华 平");
const QString MemoCharacters = QString::fromUtf8(
    "本合同双方经协商一致就货物交付验收付款质量保证售后维护等事项达成如下约定甲方应按期支付款项乙方应按约定"
    "时间地点交付合格产品并提供必要的技术支持如有争议双方友好协商解决协商不成提交当地仲裁委员会备注说明已盖章"
    "原件存档复印件两份");

// Every method takes numbers from the one engine, so the same seed and the same sequence of calls
// give the same values. between includes both ends, and pick needs a non-empty list.
class Draw
{
public:
    explicit Draw(unsigned seed) : m_engine(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_engine) < p; }
    const QString &pick(const QStringList &list) { return list.at(between(0, int(list.size()) - 1)); }
    // Spread evenly over the orders of magnitude between low and high, in cents.
    double amount(double low, double high)
    {
        // The draw is uniform in the logarithm, so amount(1e3, 5e8) is as likely to land between
        // 1,000 and 10,000 as between 10 and 100 million. A value of 1234.567 is then rounded to
        // 1234.57.
        const double v = std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(m_engine));
        return std::round(v * 100) / 100;
    }
    QString text(int low, int high)
    {
        QString t;
        for (int n = between(low, high); n > 0; --n)
            t += MemoCharacters.at(between(0, int(MemoCharacters.size()) - 1));
        return t;
    }
    QString person() { return pick(Surnames) + pick(GivenNames); }

private:
    std::mt19937 m_engine;
};

QStringList companies()
{
    QStringList all;
    // With 40 places and 50 cores this makes 2,000 companies. i = 40 takes place 0 and core 1 and
    // gives 北京宏达实业有限公司: the industry index is (280 + 3) % 10 = 3, and 40 % 3 is nonzero, so the
    // suffix is 有限公司.
    for (int i = 0; i < Places.size() * CompanyCores.size(); ++i)
        all << Places.at(i % Places.size()) + CompanyCores.at(i / Places.size())
                   + Industries.at((i * 7 + i / 13) % Industries.size())
                   + QString::fromUtf8(i % 3 ? "有限公司" : "股份有限公司");
    return all;
}

// A name of 8-40 characters: a place, the keywords it carries, everyday words, a kind.
QString contractName(Draw &draw)
{
    QString head = draw.pick(Places);
    if (draw.chance(0.01))
        head += QString::fromUtf8(NameHitsOnePercent);
    if (draw.chance(0.10))
        head += QString::fromUtf8(NameHitsTenPercent);
    const qsizetype kept = head.size(); // the place and keywords are never cut
    const QString tail = draw.chance(0.5) ? draw.pick(HalfSuffixes) : draw.pick(OtherSuffixes);
    const int length = draw.between(8, 40);
    // Whole words are added until the drawn length is reached, and the head is then cut to fit.
    // With length 9, tail 服务合同 and head 北京设备办公, the head is cut to 5 characters and the name
    // becomes 北京设备办服务合同.
    while (head.size() + tail.size() < length)
        head += draw.pick(NameWords);
    // Because kept limits the cut, keywords can push a name past the drawn length. 石家庄年度框架系统集成 has
    // 11 characters, so with length 8 and tail 协议 the name has 13.
    return head.left(std::max(length - tail.size(), kept)) + tail;
}

struct Contract
{
    QString number;
    QDate signedOn;
    double amount = 0;
    QString party;
};

QString day(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Binds a row's values in order, an empty text for an empty optional column.
class Row
{
public:
    explicit Row(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    Row &operator<<(const QVariant &value)
    {
        // m_index starts at 0 and is raised before binding, so the first value goes to SQLite's
        // parameter 1 and each << fills the next placeholder.
        RawEngine::bind(m_stmt, ++m_index, value.isNull() ? QVariant(QString()) : value);
        return *this;
    }
    void insert()
    {
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            throw std::runtime_error("insert failed");
        // The reset lets the cached statement be stepped again for the next row, and that row
        // binds every parameter anew.
        sqlite3_reset(m_stmt);
    }

private:
    sqlite3_stmt *m_stmt;
    int m_index = 0;
};

class Filler
{
public:
    // The seed depends on the count, so a register of 1,000 contracts is not the first 1,000 rows
    // of a register of 2,000.
    Filler(RawEngine &raw, int contracts) : m_raw(raw), m_draw(20240101u + unsigned(contracts)), m_parties(companies())
    {
        // Signing days fall 0 to 3652 days after this date, that is, from nine years before the
        // build day to about a year after it.
        m_first = QDate::currentDate().addYears(-9);
    }
    ~Filler()
    {
        for (auto &kept : m_statements)
            sqlite3_finalize(kept.second);
    }

    void contract(int i)
    {
        Contract c;
        c.signedOn = m_first.addDays(m_draw.between(0, 3652));
        // Contract 42 signed on 2019-05-03 gets HT20190503-000042, and the index keeps the numbers
        // unique.
        c.number = QStringLiteral("HT%1-%2").arg(c.signedOn.toString(QStringLiteral("yyyyMMdd"))).arg(i, 6, 10, QLatin1Char('0'));
        c.amount = m_draw.amount(1e3, 5e8);
        c.party = m_draw.pick(m_parties);
        pactinfo(c);
        for (int n = m_draw.between(0, 10); n > 0; --n)
            payment(c);
        for (int n = m_draw.between(0, 3); n > 0; --n)
            execution(c);
        for (int n = m_draw.between(0, 3); n > 0; --n)
            breach(c);
        for (int n = m_draw.between(0, 3); n > 0; --n)
            claim(c);
        for (int n = m_draw.between(0, 3); n > 0; --n)
            change(c);
    }

private:
    Row row(const char *table, const char *columns)
    {
        // The cache is keyed by table alone, so columns shapes the statement only on the first
        // call for a table. The number of placeholders is the number of commas plus one:
        // htbh,rq,zrr gives ?,?,?.
        sqlite3_stmt *&kept = m_statements[table];
        if (!kept) {
            const int count = QString::fromLatin1(columns).count(QLatin1Char(',')) + 1;
            QStringList marks;
            for (int k = 0; k < count; ++k)
                marks << QStringLiteral("?");
            kept = m_raw.prepare(QStringLiteral("insert into %1(%2) values (%3)")
                                     .arg(QLatin1String(table), QLatin1String(columns), marks.join(QLatin1Char(','))));
        }
        return Row(kept);
    }
    // An optional column: empty about half the time.
    QVariant maybe(const QVariant &value) { return m_draw.chance(0.5) ? value : QVariant(); }
    QVariant maybeDay(const QDate &date) { return maybe(day(date)); }
    QString later(const Contract &c, int most) { return day(c.signedOn.addDays(m_draw.between(0, most))); }

    void pactinfo(const Contract &c)
    {
        Draw &d = m_draw;
        Row r = row("pactinfo", "htbh,htmc,htfl,ssxm,htxs,htzxfs,sfklx,htje,jsfs,money_type,zrbm,zrr,htbd,htqdrq,"
                                "start_date,end_date,htzynr,htycqk,zdy1,zdy2,zdy3,zdy4,zdy5,zdy6,htjf,htjf_fzr,htyf,"
                                "htyf_fzr,htzt,dzhtlj,swhtwz,htsfgd,ywy,htlrrq,lrr,xgr,htxgrq,bz");
        const bool buying = d.chance(0.5);
        // Values bind in the order of the column list, and C++17 evaluates each << from left to
        // right, so the draws follow the written order. 人民币 appears three times in its list, so a
        // filled currency is 人民币 three times in five.
        r << c.number << contractName(d) << QString::fromUtf8(buying ? "采购" : "销售")
          << maybe(QStringLiteral("项目%1").arg(d.between(1, 60))) << maybe(d.pick(words("书面合同 电子合同 框架协议")))
          << maybe(d.pick(words("一次性 分期 长期"))) << QString::fromUtf8(buying ? "付款" : "收款") << c.amount
          << maybe(d.pick(words("银行转账 现金 承兑汇票 支票"))) << maybe(d.pick(words("人民币 人民币 人民币 美元 欧元")))
          << maybe(d.pick(words("采购部 销售部 工程部 财务部 行政部 技术部"))) << maybe(d.person())
          << maybe(d.text(4, 20)) << day(c.signedOn) << maybeDay(c.signedOn.addDays(d.between(0, 30)))
          << maybeDay(c.signedOn.addDays(d.between(30, 1095))) << d.text(0, 200) << maybe(d.text(0, 60));
        for (int k = 0; k < 6; ++k)
            r << maybe(d.text(2, 12));
        // A purchase puts a drawn company first and the contract's party second, and a sale does
        // the reverse. 执行中 is two of the five statuses, and htsfgd is 1 with chance 0.4.
        r << (buying ? d.pick(m_parties) : c.party) << maybe(d.person()) << (buying ? c.party : d.pick(m_parties))
          << maybe(d.person()) << d.pick(words("执行中 执行中 已完成 未执行 已终止"))
          << maybe(QStringLiteral("D:/合同扫描/%1.pdf").arg(c.number))
          << maybe(QStringLiteral("档案柜%1").arg(d.between(1, 40))) << int(d.chance(0.4)) << maybe(d.person())
          << later(c, 20) << QStringLiteral("系统管理员") << maybe(d.person()) << maybe(later(c, 400))
          << maybe(d.text(0, 80));
        r.insert();
    }
    void payment(const Contract &c)
    {
        Draw &d = m_draw;
        // The payment is a share of 5 to 30 percent, rounded to cents. An amount of 1234.56 at 10
        // gives round(12345.6) / 100 = 123.46, and this is used for both fpje and sjje.
        const double part = std::round(c.amount * d.between(5, 30)) / 100;
        Row r = row("sfkjl", "htbh,sfbh,fpje,sjje,jsfs,sfrq,lrr,lrrq,xgr,xgrq,bz");
        // m_serial is shared by payment, breach, claim and change, so SF, WY, SP and BG numbers
        // never repeat across them. A first payment gets SF00000001, and a breach after it gets
        // WY00000002.
        r << c.number << QStringLiteral("SF%1").arg(++m_serial, 8, 10, QLatin1Char('0')) << part << part
          << maybe(d.pick(words("银行转账 现金 承兑汇票"))) << later(c, 900) << QStringLiteral("系统管理员")
          << later(c, 900) << maybe(d.person()) << maybe(later(c, 900)) << maybe(d.text(0, 40));
        r.insert();
    }
    void execution(const Contract &c)
    {
        Draw &d = m_draw;
        Row r = row("htzxqk", "htbh,rq,zrr,zxjd,htzxqksm,lrr,lrrq,xgr,xgrq");
        r << c.number << later(c, 900) << d.person() << d.pick(words("未开始 进行中 已完成 暂停")) << d.text(0, 120)
          << QStringLiteral("系统管理员") << later(c, 900) << maybe(d.person()) << maybe(later(c, 900));
        r.insert();
    }
    void breach(const Contract &c)
    {
        Draw &d = m_draw;
        Row r = row("htwyqk", "htbh,wybh,dfdsr,htjd,wyje,wyyy,clcx,cljg,wyksrq,wyjsrq,lrr,lrrq,xgr,xgrq,bz");
        r << c.number << QStringLiteral("WY%1").arg(++m_serial, 8, 10, QLatin1Char('0')) << c.party
          << maybe(d.pick(words("签订 履行 验收 结算"))) << d.amount(1e2, 1e6) << d.text(0, 100) << maybe(d.text(0, 30))
          << maybe(d.text(0, 30)) << later(c, 900) << maybe(later(c, 1200)) << QStringLiteral("系统管理员")
          << later(c, 900) << maybe(d.person()) << maybe(later(c, 900)) << maybe(d.text(0, 40));
        r.insert();
    }
    void claim(const Contract &c)
    {
        Draw &d = m_draw;
        Row r = row("htspqk", "htbh,spbh,sprq,spyj,spyy,spfs,spje,lrr,lrrq,xgr,xgrq,bz");
        r << c.number << QStringLiteral("SP%1").arg(++m_serial, 8, 10, QLatin1Char('0')) << later(c, 900)
          << maybe(d.text(0, 60)) << d.text(0, 100) << maybe(d.pick(words("协商 仲裁 诉讼"))) << d.amount(1e2, 1e6)
          << QStringLiteral("系统管理员") << later(c, 900) << maybe(d.person()) << maybe(later(c, 900))
          << maybe(d.text(0, 40));
        r.insert();
    }
    void change(const Contract &c)
    {
        Draw &d = m_draw;
        Row r = row("htbgqk", "htbh,bgbh,bgxm,bgq,bgh,bgsm,sqr,sqrq,bgrq,pzr,pzrq,lrr,lrrq,xgr,xgrq,bz");
        r << c.number << QStringLiteral("BG%1").arg(++m_serial, 8, 10, QLatin1Char('0'))
          << d.pick(words("合同金额 交货日期 付款方式 合同标的")) << d.text(0, 40) << d.text(0, 40)
          << maybe(d.text(0, 100)) << d.person() << later(c, 900) << later(c, 900) << maybe(d.person())
          << maybe(later(c, 900)) << QStringLiteral("系统管理员") << later(c, 900) << maybe(d.person())
          << maybe(later(c, 900)) << maybe(d.text(0, 40));
        r.insert();
    }

    RawEngine &m_raw;
    Draw m_draw;
    const QStringList m_parties;
    QDate m_first;
    qint64 m_serial = 0;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

} // namespace

// Contracts are numbered from 1, so a count of 0 or less inserts nothing.
void fill(RawEngine &raw, int contracts)
{
    Filler filler(raw, contracts);
    for (int i = 1; i <= contracts; ++i)
        filler.contract(i);
}

} // namespace everyday
