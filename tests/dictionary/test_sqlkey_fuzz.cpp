// A short, time-bounded fuzz run of the key checker: texts grown from the keys the tests use, cut,
// spliced, repeated and sprinkled with the characters that matter to SQL. Whatever the checker
// accepts must be a key in its own written form, within its bounds, and must narrow the rows its
// first part finds (never widen them as an "or" or a constant would).
#include "test_logical_fixture.h"

#include <QElapsedTimer>
#include <random>

#include "dictionary/SqlKeyText.h"

namespace {

const char* const kSeeds[] = {
    "CertificationID = 1",
    "CertificationID = 12 and Stage = 3",
    "Agency = 'AF' and System = 'Ridgeline Microwave Backbone' and Stage = 3",
    "System = 'O''Hare and = more' and Stage = 3",
    "Timestamp = #9/15/2025 3:00:00 PM# and Approved = 'Approved'",
    "CoordinationID = NULL and Stage = -1.5E3",
    "CertificationID = 1 or 1 = 1",
    "True = True",
    "CertificationID = (select max(CertificationID) from Certification)",
};

const QString kAlphabet = QStringLiteral("=' ()#;-.,_aAndoOrRtT019eE*%[]\"\\") + QChar(0) + QChar(0x00DF);

QString Mutate(QString text, std::mt19937& rng)
{
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    const int steps = 1 + pick(4);
    for (int s = 0; s < steps; ++s) {
        switch (pick(6)) {
        case 0:
            text.insert(pick(int(text.size()) + 1), kAlphabet.at(pick(int(kAlphabet.size()))));
            break;
        case 1:
            if (!text.isEmpty())
                text.remove(pick(int(text.size())), 1 + pick(3));
            break;
        case 2: {   // splice another seed in
            const QString other = QString::fromUtf8(kSeeds[pick(int(std::size(kSeeds)))]);
            text.insert(pick(int(text.size()) + 1), other.mid(pick(int(other.size()))));
            break;
        }
        case 3:
            text += QStringLiteral(" and ") + QString::fromUtf8(kSeeds[pick(int(std::size(kSeeds)))]);
            break;
        case 4: {   // repeat a piece many times
            const int from = pick(int(text.size()));
            const QString piece = text.mid(from, 1 + pick(12));
            text.insert(from, piece.repeated(1 + pick(3000)));
            break;
        }
        default:
            if (!text.isEmpty())
                text[pick(int(text.size()))] = kAlphabet.at(pick(int(kAlphabet.size())));
        }
    }
    return text;
}

}  // namespace

TEST_F(DemoDictionaryTest, KeyCheckerHoldsItsRulesUnderFuzzing)
{
    std::mt19937 rng(20251217);
    QElapsedTimer clock;
    clock.start();
    int accepted = 0;
    QString text;
    for (int round = 0; clock.elapsed() < 1500 && round < 50000; ++round) {
        text = round % 8 == 0 || text.size() > 200000 ? QString::fromUtf8(kSeeds[round % std::size(kSeeds)])
                                                      : Mutate(text, rng);
        QString why;
        const std::optional<QString> rebuilt = clsDD_Dsp::RebuildKeyText(text, &why);
        if (!rebuilt) {
            ASSERT_FALSE(why.isEmpty());
            continue;
        }
        SCOPED_TRACE(text.left(200).toStdString());
        ASSERT_LE(text.size(), sqlkey::MaxLength);
        ASSERT_EQ(clsDD_Dsp::RebuildKeyText(*rebuilt), rebuilt) << "not in its written form";
        ASSERT_FALSE(rebuilt->contains(QChar(0)));
        const QStringList parts = sqlkey::Parts(*rebuilt);
        ASSERT_LE(parts.size(), sqlkey::MaxParts);
        QString condition;
        try {
            condition = dd->CheckedTableKey(QStringLiteral("Certification"), text, data);
        } catch (const VbError&) {
            continue;   // names something that is no column of the table
        }
        ++accepted;
        // The whole key finds no more rows than its first part alone.
        const auto count = [&](const QString& where) {
            return Rows(QStringLiteral("select count(*) from Certification where ") + where)->Fields(0).Value().toInt();
        };
        ASSERT_LE(count(condition), count(parts.first())) << condition.toStdString();
    }
    // The seeds themselves are keys of the table.
    EXPECT_GT(accepted, 0);
}
