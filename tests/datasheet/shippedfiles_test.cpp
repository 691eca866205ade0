// The key settings file and sounds shipped beside the program are whole and bind the usual keys.
#include <QFile>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QByteArray readShipped(const QString& relative)
{
    QFile file(QStringLiteral(BF_SOURCE_DIR "/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Record r of the file: the key that counts key index r on page 1 without key settings.
const int builtInCodes[46] = { 0, 81, 87, 69, 65, 83, 68, 90, 88, 67, // 1-9:   Q W E  A S D  Z X C
    82, 84, 89, 70, 71, 72, 86, 66, 78, // 10-18: R T Y  F G H  V B N
    85, 73, 79, 74, 75, 76, 77, 188, 190, // 19-27: U I O  J K L  M , .
    112, 113, 114, 49, 50, 51, // 28-33: F1 F2 F3  1 2 3
    115, 116, 117, 52, 53, 54, // 34-39: F4 F5 F6  4 5 6
    118, 119, 120, 55, 56, 57 }; // 40-45: F7 F8 F9  7 8 9

} // namespace

TEST(ShippedFiles, KeySettingsHold63QuotedCrLfRecordsOfTheBuiltInMap)
{
    const QByteArray bytes = readShipped("References/KeySetting.csv");
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    ASSERT_EQ(lines.size(), 63);
    QList<QStringList> records;
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));
        const QString text = QString::fromLatin1(line.chopped(1));
        ASSERT_TRUE(text.startsWith('"') && text.endsWith('"')) << text.toStdString();
        const QStringList fields = text.mid(1, text.size() - 2).split(QStringLiteral("\",\""));
        ASSERT_EQ(fields.size(), 3) << text.toStdString();
        records << fields;
    }
    EXPECT_EQ(records[0], (QStringList { "Key", "Code", "Place" }));
    for (int r = 1; r <= 45; ++r) {
        EXPECT_EQ(records[r][1].toInt(), builtInCodes[r]) << "record " << r;
        EXPECT_EQ(records[r][2], QString::number(r));
    }
    EXPECT_EQ(records[1][0], "q");
    EXPECT_EQ(records[26][0], ",");
    EXPECT_EQ(records[28][0], "[F1]");
    const int functional[5] = { 16, 17, 16, 8, 13 }; // Shift-1, Shift-2, Shift-1 again, Undo, Save
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(records[46 + i][1].toInt(), functional[i]);
        EXPECT_EQ(records[46 + i][2], QString::number(46 + i));
    }
    const int typing[12] = { 16, 17, 46, 8, 27, 13, 32, 112, 37, 38, 39, 40 };
    for (int i = 0; i < 12; ++i) {
        const int code = records[51 + i][1].toInt();
        EXPECT_EQ(code, typing[i]) << "record " << 51 + i;
        EXPECT_NE(code, 999);
    }
}

TEST(ShippedFiles, EightSoundsAreRiffWave)
{
    for (const char* name :
        { "Key-1", "Key-2", "Key-3", "Opening", "Undo", "Save", "Alarm", "Error" }) {
        const QByteArray bytes = readShipped(QStringLiteral("Sound files/%1.wav").arg(name));
        ASSERT_GT(bytes.size(), 44) << name;
        EXPECT_TRUE(bytes.startsWith("RIFF")) << name;
        EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt ")) << name;
        const quint32 riffSize = quint8(bytes[4]) | quint8(bytes[5]) << 8 | quint8(bytes[6]) << 16
            | quint32(quint8(bytes[7])) << 24;
        EXPECT_EQ(riffSize + 8, quint32(bytes.size())) << name;
    }
}
