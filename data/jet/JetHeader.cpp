#include "data/jet/JetHeader.h"

#include "data/jet/JetEncoding.h"

#include <cmath>
#include <cstring>

namespace jet {

using namespace detail;

namespace {

// The header bytes 0x18..0x97 are obscured with RC4 under this fixed key.
constexpr int ObscuredStart = 0x18;
constexpr int ObscuredLength = 128;
const QByteArray obscuringKey("\xC7\xDA\x39\x6B", 4);

constexpr int PasswordOffset = 0x42;
constexpr int PasswordBytes = 40;
constexpr int CreationDateOffset = 0x72;

// The password field is XORed with the creation date's whole days, repeated.
void applyPasswordMask(char* field, double creationDate)
{
    const double days = std::trunc(creationDate);
    const bool fits = std::isfinite(days) && days >= -2147483648.0 && days <= 2147483647.0;
    char mask[4];
    putU32(mask, fits ? quint32(qint32(days)) : 0);
    for (int i = 0; i < PasswordBytes; ++i)
        field[i] = char(field[i] ^ mask[i % 4]);
}

}  // namespace

QByteArray buildHeaderPage(const QDateTime& created, const QString& password)
{
    QByteArray page(PageSize, '\0');
    char* p = page.data();
    putU32(p, 0x00000100);
    std::memcpy(p + 0x04, "Standard Jet DB", 16);
    putU32(p + 0x14, 1);  // Jet 4
    static const char constants[24] = {0, 1, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0,
                                       3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0};
    std::memcpy(p + 0x18, constants, sizeof constants);
    putU16(p + 0x3C, 1252);  // code page
    putU32(p + 0x3E, 0);     // pages are not encrypted
    const QByteArray passwordBytes = utf16le(QStringView(password).left(MaxPasswordLength));
    std::memcpy(p + PasswordOffset, passwordBytes.constData(), passwordBytes.size());
    putU32(p + 0x6A, 0x000011A6);
    putU32(p + 0x6E, 0x00000409);  // sort order "General"
    const double creationDate = toOleDate(created);
    putDouble(p + CreationDateOffset, creationDate);
    applyPasswordMask(p + PasswordOffset, creationDate);
    std::memcpy(p + 0x98, "\x54\x06\x00\x00\x34\x2E\x30\x00", 8);
    rc4(p + ObscuredStart, ObscuredLength, obscuringKey);
    return page;
}

bool isJet4Header(const QByteArray& page0)
{
    return page0.size() >= ObscuredStart && page0.startsWith(QByteArray("\x00\x01\x00\x00", 4))
        && page0.mid(4, 16) == QByteArray("Standard Jet DB", 16)
        && getU32(page0.constData() + 0x14) == 1;
}

QString decodeDatabasePassword(const QByteArray& page0)
{
    if (page0.size() < ObscuredStart + ObscuredLength)
        return {};
    QByteArray clear = page0.mid(ObscuredStart, ObscuredLength);
    rc4(clear.data(), ObscuredLength, obscuringKey);
    char* field = clear.data() + PasswordOffset - ObscuredStart;
    applyPasswordMask(field, getDouble(clear.constData() + CreationDateOffset - ObscuredStart));
    QString password;
    for (int i = 0; i < PasswordBytes; i += 2) {
        const quint16 unit = getU16(field + i);
        if (unit == 0)
            break;
        password.append(QChar(unit));
    }
    return password;
}

}  // namespace jet
