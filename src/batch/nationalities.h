#pragma once
// Country names in Chinese by their ISO 3166-1 numeric code, from Debian's
// iso-codes data: the codes from its JSON list, the Chinese names from its
// zh_CN message catalogue. A foreign permanent resident's identity number
// carries the holder's nationality as this code.

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace qivaro::batch {

class Nationalities {
public:
    // The installed iso-codes data; empty when it is not there.
    static Nationalities installed();

    // The given files (for tests).
    static Nationalities read(const QString &countriesJson, const QString &chineseCatalogue);

    // The Chinese name of the country with this three-digit code, empty
    // when unknown. The files are read when a name is first asked for, by
    // any thread: most tables hold no foreign resident's number.
    //   name(u"682") == "沙特阿拉伯"
    QString name(QStringView numericCode) const;

private:
    // Shared by the copies, read once.
    struct Names {
        QString countriesJson;
        QString chineseCatalogue;
        std::once_flag read;
        QHash<QString, QString> byCode;
    };
    std::shared_ptr<Names> m_names;
};

} // namespace qivaro::batch
