// Draws the toolbar and program icons into resources/icons (normal and @2x sizes), and the
// program icon at the desktop's icon sizes into a hicolor theme folder when one is named.
// Not part of the build: run scripts/draw-icons.sh after changing a drawing.
#include <functional>
#include <iterator>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using Glyph = std::function<void(QPainter&, const QColor& tile)>;

QPen stroke(qreal width, const QColor& color = Qt::white)
{
    // Round caps and joins soften stroke ends and corners at every size.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Every icon is a rounded tile in its own colour with a white glyph, so it stands out on light
// and dark toolbars alike. Drawn on a 64-unit grid and scaled.
QImage drawIcon(int size, const QColor& tile, const Glyph& glyph)
{
    // Premultiplied ARGB filled with transparency, so everything outside the rounded tile stays
    // see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the 64-unit grid to the target size: 0.5 for 32 pixels and 8 for 512.
    p.scale(size / 64.0, size / 64.0);

    const QRectF outer(3, 3, 58, 58);
    // The tile spans 3 to 61 on the grid, and the gradient runs top to bottom over the same range,
    // lighter than the tile colour above and darker below.
    QLinearGradient fill(0, 3, 0, 61);
    fill.setColorAt(0, tile.lighter(135));
    fill.setColorAt(0.5, tile);
    fill.setColorAt(1, tile.darker(125));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    // Three outlines: a translucent white rim one unit outside the tile, the filled tile with a
    // darker border, and a faint highlight 2.5 units inside.
    p.drawRoundedRect(outer.adjusted(-1, -1, 1, 1), 13, 13);
    p.setPen(QPen(tile.darker(190), 2));
    p.setBrush(fill);
    p.drawRoundedRect(outer, 12, 12);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(2.5, 2.5, -2.5, -2.5), 10, 10);

    // A soft shadow first keeps thin white strokes legible on pale tiles.
    p.save();
    // The shadow pass draws the same glyph offset by (1, 1.5) at 28% opacity. Passing pure black
    // tells each glyph that it is drawing the shadow.
    p.translate(1, 1.5);
    p.setOpacity(0.28);
    glyph(p, QColor(0, 0, 0));
    p.restore();
    // The second pass gets the tile colour, which glyphs use both to choose white ink and to
    // derive darker or lighter detail colours.
    glyph(p, tile);
    return image;
}

void whiteStroke(QPainter& p, qreal width, bool shadow)
{
    p.setPen(stroke(width, shadow ? QColor(0, 0, 0) : QColor(Qt::white)));
    p.setBrush(Qt::NoBrush);
}

bool isShadow(const QColor& c)
{
    // Pure black marks the shadow pass, so a tile colour of exactly (0, 0, 0) would be drawn as a
    // shadow too.
    return c == QColor(0, 0, 0);
}

QColor ink(const QColor& c)
{
    // Black in the shadow pass and white in the main pass.
    return isShadow(c) ? QColor(0, 0, 0) : QColor(Qt::white);
}

void glyphItem(QPainter& p, const QColor& c)
{
    whiteStroke(p, 4, isShadow(c));
    // A stem at x 17 with short ticks at 33 and 45, and three lines to its right at 19, 33 and 45;
    // a dot caps the top of the stem.
    p.drawLine(QPointF(17, 21), QPointF(17, 45));
    p.drawLine(QPointF(17, 33), QPointF(23, 33));
    p.drawLine(QPointF(17, 45), QPointF(23, 45));
    p.drawLine(QPointF(26, 19), QPointF(48, 19));
    p.drawLine(QPointF(31, 33), QPointF(48, 33));
    p.drawLine(QPointF(31, 45), QPointF(48, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(ink(c));
    p.drawEllipse(QPointF(17, 19), 5, 5);
}

void glyphAcc(QPainter& p, const QColor& c)
{
    p.setPen(stroke(2, ink(c)));
    p.setBrush(ink(c));
    QPolygonF roof;
    // A filled roof triangle, a base slab, a lintel, and four columns 3 units wide at 9-unit
    // spacing.
    roof << QPointF(12, 25) << QPointF(32, 12) << QPointF(52, 25);
    p.drawPolygon(roof);
    p.drawRect(QRectF(12, 46, 40, 5));
    p.drawRect(QRectF(15, 27, 34, 3));
    for (qreal x : {17.0, 26.0, 35.0, 44.0})
        p.drawRect(QRectF(x, 31, 3, 14));
}

void glyphBackup(QPainter& p, const QColor& c)
{
    const QColor w = ink(c);
    p.setPen(stroke(3, w));
    p.setBrush(Qt::NoBrush);
    // database drum
    p.drawEllipse(QRectF(11, 11, 26, 9));
    // The right side stops at 30, and the lower arc runs only from 180 to 270 degrees, leaving the
    // lower right clear for the arrow ring that spans 30 to 52.
    p.drawLine(QPointF(11, 15.5), QPointF(11, 38));
    p.drawLine(QPointF(37, 15.5), QPointF(37, 30));
    p.drawArc(QRectF(11, 33.5, 26, 9), 180 * 16, 90 * 16);
    p.drawArc(QRectF(11, 24.5, 26, 9), 180 * 16, 180 * 16);
    // circular arrows
    p.setPen(stroke(4, w));
    const QRectF ring(30, 30, 22, 22);
    // Qt angles are in sixteenths of a degree, counted counter-clockwise from 3 o'clock. Two
    // 140-degree arcs starting at 20 and 200 degrees leave two 40-degree gaps, where the
    // arrowheads sit.
    p.drawArc(ring, 20 * 16, 140 * 16);
    p.drawArc(ring, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(w);
    QPolygonF head1;
    head1 << QPointF(50, 31) << QPointF(54, 42) << QPointF(44, 39);
    p.drawPolygon(head1);
    QPolygonF head2;
    head2 << QPointF(32, 51) << QPointF(28, 40) << QPointF(38, 43);
    p.drawPolygon(head2);
}

void glyphCard(QPainter& p, const QColor& c)
{
    const QColor w = ink(c);
    p.setPen(Qt::NoPen);
    p.setBrush(w);
    p.drawRoundedRect(QRectF(9, 17, 46, 31), 5, 5);
    // The shadow shows only the outline. Stripe, chip and line use colours derived from the tile
    // and appear in the main pass alone; memo, calendar and program icon follow the same rule.
    if (isShadow(c))
        return;
    p.setBrush(c.darker(150));
    p.drawRect(QRectF(9, 23, 46, 7));
    p.setBrush(QColor(0xE8, 0xC2, 0x4A));
    p.drawRoundedRect(QRectF(14, 34, 10, 8), 1.5, 1.5);
    p.setPen(stroke(2.5, c.darker(130)));
    p.drawLine(QPointF(30, 41), QPointF(48, 41));
}

void glyphMemo(QPainter& p, const QColor& c)
{
    const QColor w = ink(c);
    QPainterPath page;
    page.moveTo(15, 10);
    page.lineTo(41, 10);
    page.lineTo(50, 19);
    page.lineTo(50, 54);
    page.lineTo(15, 54);
    page.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(w);
    p.drawPath(page);
    if (isShadow(c))
        return;
    p.setBrush(c.lighter(150));
    QPolygonF fold;
    fold << QPointF(41, 10) << QPointF(41, 19) << QPointF(50, 19);
    p.drawPolygon(fold);
    p.setPen(stroke(2.5, c.darker(140)));
    for (qreal y : {25.0, 32.0, 39.0, 46.0})
        p.drawLine(QPointF(21, y), QPointF(y < 28 ? 36 : 44, y));
}

void glyphSearch(QPainter& p, const QColor& c)
{
    const QColor w = ink(c);
    p.setPen(stroke(5, w));
    p.setBrush(Qt::NoBrush);
    // A ring of radius 12 and a thicker handle running from its lower right.
    p.drawEllipse(QPointF(27, 27), 12, 12);
    p.setPen(stroke(8, w));
    p.drawLine(QPointF(37, 37), QPointF(49, 49));
}

void glyphJip(QPainter& p, const QColor& c)
{
    p.setPen(stroke(5, ink(c)));
    p.setBrush(Qt::NoBrush);
    QPainterPath sigma;
    // An open path of seven points whose ends turn back 3 units at the top and the bottom.
    sigma.moveTo(46, 17);
    sigma.lineTo(46, 14);
    sigma.lineTo(18, 14);
    sigma.lineTo(33, 32);
    sigma.lineTo(18, 50);
    sigma.lineTo(46, 50);
    sigma.lineTo(46, 47);
    p.drawPath(sigma);
}

void glyphChart(QPainter& p, const QColor& c)
{
    const QColor w = ink(c);
    p.setPen(stroke(3, w));
    p.drawLine(QPointF(11, 12), QPointF(11, 51));
    p.drawLine(QPointF(11, 51), QPointF(53, 51));
    p.setPen(Qt::NoPen);
    p.setBrush(w);
    p.drawRect(QRectF(16, 35, 8, 13));
    p.drawRect(QRectF(28, 22, 8, 26));
    p.drawRect(QRectF(40, 29, 8, 19));
}

void glyphCal(QPainter& p, const QColor& c)
{
    const QColor w = ink(c);
    p.setPen(Qt::NoPen);
    p.setBrush(w);
    p.drawRoundedRect(QRectF(16, 9, 32, 46), 4, 4);
    if (isShadow(c))
        return;
    p.setBrush(c.darker(160));
    p.drawRect(QRectF(20, 13, 24, 9));
    p.setBrush(c.darker(115));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(20 + col * 8.5, 26 + row * 8.5, 6, 6));
}

void glyphExit(QPainter& p, const QColor& c)
{
    p.setPen(stroke(5, ink(c)));
    p.setBrush(Qt::NoBrush);
    // A 290-degree arc from 125 degrees leaves a gap from 55 to 125 degrees centred at the top,
    // where the vertical line runs from 11 to 32.
    p.drawArc(QRectF(15, 17, 34, 34), 125 * 16, 290 * 16);
    p.drawLine(QPointF(32, 11), QPointF(32, 32));
}

void glyphApp(QPainter& p, const QColor& c)
{
    const QColor w = ink(c);
    p.setPen(Qt::NoPen);
    p.setBrush(w);
    QPainterPath left;
    // Two mirrored pages made of cubic curves, with a 2-unit gap between x 31 and 33.
    left.moveTo(31, 18);
    left.cubicTo(24, 13, 16, 13, 10, 15);
    left.lineTo(10, 48);
    left.cubicTo(16, 46, 24, 46, 31, 51);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(33, 18);
    right.cubicTo(40, 13, 48, 13, 54, 15);
    right.lineTo(54, 48);
    right.cubicTo(48, 46, 40, 46, 33, 51);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    if (isShadow(c))
        return;
    p.setPen(stroke(2, c.darker(120)));
    // Lines darkened from the tile on the left page, and three in a fixed colour on the right, the
    // last one shorter.
    for (qreal y : {24.0, 30.0, 36.0})
        p.drawLine(QPointF(15, y), QPointF(26, y + 1));
    p.setPen(stroke(3, QColor(0xD3, 0x3F, 0x2F)));
    p.drawLine(QPointF(38, 25), QPointF(49, 25));
    p.drawLine(QPointF(38, 32), QPointF(49, 32));
    p.drawLine(QPointF(38, 39), QPointF(45, 39));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Arguments are the output folder (resources/icons by default), an optional hicolor theme
    // folder, and the file name for the program icon inside that folder.
    const QString out =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/icons");
    const QString hicolor = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString appIconName = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QDir().mkpath(out);
    struct Entry {
        const char* name;
        QColor tile;
        Glyph glyph;
    };
    // Each entry gives a base file name, a tile colour and a glyph. The program icon must stay
    // last, because the hicolor step takes the last entry.
    const Entry entries[] = {
        {"item", QColor(0x2F, 0x6F, 0xD0), glyphItem},
        {"acc", QColor(0x2E, 0x9B, 0x4F), glyphAcc},
        {"backup", QColor(0x13, 0x8A, 0x94), glyphBackup},
        {"card", QColor(0xE0, 0x7A, 0x12), glyphCard},
        {"memo", QColor(0xC9, 0x8A, 0x06), glyphMemo},
        {"search", QColor(0x7A, 0x4F, 0xC4), glyphSearch},
        {"jip", QColor(0x39, 0x49, 0xAB), glyphJip},
        {"chart", QColor(0xD0, 0x43, 0x3A), glyphChart},
        {"cal", QColor(0x54, 0x6E, 0x8A), glyphCal},
        {"exit", QColor(0xB3, 0x26, 0x1E), glyphExit},
        {"app", QColor(0x1E, 0x7F, 0x5C), glyphApp},
    };
    for (const Entry& e : entries) {
        const QString base = out + u'/' + QString::fromLatin1(e.name);
        drawIcon(32, e.tile, e.glyph).save(base + QStringLiteral(".png"));
        drawIcon(64, e.tile, e.glyph).save(base + QStringLiteral("@2x.png"));
    }
    if (!hicolor.isEmpty()) {
        const Entry& app = entries[std::size(entries) - 1];
        // Only the program icon goes here, into <hicolor>/<N>x<N>/apps. For 48 the path is
        // hicolor/48x48/apps/, followed by the third argument and .png.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            const QString folder = QStringLiteral("%1/%2x%2/apps").arg(hicolor).arg(size);
            QDir().mkpath(folder);
            drawIcon(size, app.tile, app.glyph)
                .save(QStringLiteral("%1/%2.png").arg(folder, appIconName));
        }
    }
    return 0;
}
