#include "platform/rtf/CodePage.h"

#include <QStringDecoder>

#include <map>
#include <memory>

namespace rtf {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QByteArray converterName(int codePage)
{
    if (codePage >= 1250 && codePage <= 1258)
        return "windows-" + QByteArray::number(codePage);
    switch (codePage) {
    case 437: case 737: case 775: case 850: case 852: case 855: case 857: case 860:
    case 861: case 862: case 863: case 864: case 865: case 866: case 869:
        return "IBM" + QByteArray::number(codePage);
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 20127: return "US-ASCII";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: return {};
    }
}

// One decoder per known code page and thread, made on first use; null when there is none.
QStringDecoder* decoderFor(int codePage)
{
    const QByteArray name = converterName(codePage);
    if (name.isEmpty())
        return nullptr;
    thread_local std::map<int, std::unique_ptr<QStringDecoder>> decoders;
    auto found = decoders.find(codePage);
    if (found != decoders.end())
        return found->second.get();
    auto decoder = std::make_unique<QStringDecoder>(name.constData());
    if (!decoder->isValid())
        decoder.reset();
    return decoders.emplace(codePage, std::move(decoder)).first->second.get();
}

}  // namespace

QString decodeCodePage(const QByteArray& bytes, int codePage)
{
    if (codePage == kDefaultCodePage)
        return decodeWindows1252(bytes);
    QStringDecoder* decoder = decoderFor(codePage);
    if (!decoder)
        return decodeWindows1252(bytes);
    decoder->resetState();
    QString text = decoder->decode(bytes);
    if (decoder->hasError())
        decoder->resetState();
    return text;
}

int codePageForCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    default: return 0;
    }
}

}  // namespace rtf
