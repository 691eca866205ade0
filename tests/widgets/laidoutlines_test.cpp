// A kept layout draws a text as QPainter::drawText draws it at the top left of a rectangle, in
// every font the store is asked for, one after another.
#include "widgets/LaidOutLines.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using bf::LaidOutLines;

struct Case {
    const char* text;
    int pointSize;
    bool italic;
    double x, y;
};

QImage Blank()
{
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QFont FontOf(const Case& c)
{
    QFont font;
    font.setPointSize(c.pointSize);
    font.setItalic(c.italic);
    return font;
}

TEST(LaidOutLines, DrawsEachTextAsDrawTextDoes)
{
    // One store for all: the fonts change from case to case and texts come back in another font.
    LaidOutLines lines(3);
    const Case cases[] = {
        { "0", 7, false, 0, 0 },
        { "12345", 7, false, 3.25, 20.5 },
        { "12345", 14, false, 3.25, 2.75 },
        { "0", 14, false, 100, 10 },
        { "Pinus (Haploxylon)", 9, true, 1.5, 8 },
        { "Ålnus ffi fl", 9, true, 0.4, 0.6 },
        { "12345", 7, false, 60, 30.1 },
        { "αβγ Ärger", 8, false, 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        QImage expected = Blank(), drawn = Blank();
        {
            QPainter p(&expected);
            p.setFont(FontOf(c));
            p.drawText(QRectF(QPointF(c.x, c.y), QSizeF(expected.size())),
                Qt::AlignLeft | Qt::AlignTop, text);
        }
        {
            QPainter p(&drawn);
            p.setFont(FontOf(c));
            lines.Line(text, p.font()).draw(&p, QPointF(c.x, c.y));
        }
        EXPECT_EQ(drawn, expected);
        EXPECT_NE(drawn, Blank());
    }
}

// Numbers, a new text on nearly every stroke, are drawn and measured as drawText and a layout of
// the whole text draw and measure them, in two sizes, at places between pixels; texts with other
// characters than digits among them too.
TEST(LaidOutLines, DrawsAndMeasuresNumbersAsTheWholeTextIsDrawnAndMeasured)
{
    LaidOutLines lines(16);
    LaidOutLines whole(64);
    for (const int pointSize : { 7, 11 })
        for (const char* number : { "7", "10", "300", "1001", "40000", "1234567", "9876543210",
                 "12a", "-5", "3 4", "" }) {
            SCOPED_TRACE(std::string(number) + " at " + std::to_string(pointSize));
            const QString text = QString::fromLatin1(number);
            const QPointF at(2.37 * pointSize, 31.6 - 2 * pointSize);
            QImage expected = Blank(), drawn = Blank();
            QFont font;
            font.setPointSize(pointSize);
            {
                QPainter p(&expected);
                p.setFont(font);
                p.drawText(QRectF(at, QSizeF(expected.size())), Qt::AlignLeft | Qt::AlignTop, text);
                EXPECT_EQ(lines.Advance(text, p.font()),
                    text.isEmpty() ? 0.0
                                   : whole.Line(text, p.font()).lineAt(0).horizontalAdvance());
            }
            {
                QPainter p(&drawn);
                p.setFont(font);
                lines.Draw(p, at, text);
            }
            EXPECT_EQ(drawn, expected);
        }
}

} // namespace
