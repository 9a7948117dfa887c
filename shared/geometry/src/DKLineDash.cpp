/*
 * Keeps a stroke dash as a short list of lengths, a phase and a flag for scaling by line width,
 * and applies it to a path, draws it as a swatch or stores it in a map. Array entries from the
 * count onwards are ignored. The phase is clamped to the pattern's total length, so the pattern
 * has to be set before the phase. One static map holds the dashes registered by name.
 */
#include "shared/geometry/DKLineDash.h"

#include "GeometryLogging.h"
#include "SinglePrecision.h"

#include "platform/graphics/BitmapContext.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

QMap<QString, DKLineDash> &namedDashes()
{
    static QMap<QString, DKLineDash> dashes;
    return dashes;
}

} // namespace

// Refuses a pattern that is too long, where setDashPattern alone would cut it. A negative count
// passes and gives an empty dash.
std::optional<DKLineDash> DKLineDash::dashWithPattern(const qreal *pattern, int count)
{
    if (count > kMaximumCount) {
        qCCritical(lcGeometry, "Expected dashes to be no more than 8 floats");
        return std::nullopt;
    }
    DKLineDash dash;
    dash.setDashPattern(pattern, count);
    return dash;
}

std::optional<DKLineDash> DKLineDash::dashWithName(const QString &name)
{
    const auto found = namedDashes().constFind(name);
    if (found == namedDashes().constEnd())
        return std::nullopt;
    return *found;
}

// Registering a name again replaces the dash stored under it.
void DKLineDash::registerDash(const DKLineDash &dash, const QString &name)
{
    namedDashes().insert(name, dash);
}

QList<DKLineDash> DKLineDash::registeredDashes()
{
    return namedDashes().values();
}

void DKLineDash::setDashPattern(const qreal *pattern, int count)
{
    m_count = std::clamp(count, 0, kMaximumCount);
    std::copy_n(pattern, m_count, m_pattern.begin());
}

QList<qreal> DKLineDash::getDashPattern() const
{
    return { m_pattern.begin(), m_pattern.begin() + m_count };
}

// A NaN leaves the phase as it was. The pattern 4, 2 has length 6, so a phase of 9 becomes 6 and
// one of -1 becomes 0.
void DKLineDash::setPhase(qreal phase)
{
    if (std::isnan(phase))
        return;
    // A damaged pattern can add up to less than nothing.
    m_phase = std::clamp(phase, 0.0, std::max(length(), 0.0));
}

qreal DKLineDash::length() const
{
    return std::accumulate(m_pattern.begin(), m_pattern.begin() + m_count, 0.0);
}

// Writing an entry also ends the pattern there: with four entries, setting index 1 leaves two. A
// pattern is therefore filled from index 0 upwards.
void DKLineDash::setValue(qreal number, int index)
{
    if (index < 0 || index >= kMaximumCount)
        return;
    m_count = index + 1;
    m_pattern[index] = geometry::roundedToSinglePrecision(number);
}

void DKLineDash::applyToPath(platform::BezierPath &path) const
{
    applyToPath(path, m_phase);
}

void DKLineDash::applyToPath(platform::BezierPath &path, qreal phase) const
{
    QList<qreal> pattern = getDashPattern();
    // Reads the width from the path, so the line width has to be set before this call. A width of
    // 2 turns 4, 2 into 8, 4, in a copy of the pattern.
    if (m_scaleToLineWidth) {
        for (qreal &value : pattern)
            value *= path.lineWidth();
    }
    path.setLineDash(pattern, phase);
}

QString DKLineDash::styleScript() const
{
    QString script = QStringLiteral("(dash ");
    for (qreal value : getDashPattern())
        script += QString::asprintf("%1.1f ", value);
    return script + u')';
}

QImage DKLineDash::dashSwatchImageWithSize(const QSizeF &size, qreal strokeWidth) const
{
    auto bitmap = platform::BitmapContext::create(size.toSize(), platform::BitmapFormat::PremultipliedARGB32, false);
    if (!bitmap)
        return {};
    platform::BezierPath line;
    line.setLineWidth(strokeWidth);
    line.setLineCapStyle(platform::LineCapStyle::Butt);
    applyToPath(line);
    line.moveTo({ 0.0, size.height() / 2.0 });
    line.lineTo({ size.width(), size.height() / 2.0 });
    bitmap->setStrokeColor(Qt::black);
    bitmap->strokePath(line);
    return bitmap->makeImage();
}

QImage DKLineDash::standardDashSwatchImage() const
{
    return dashSwatchImageWithSize({ 80.0, 4.0 }, 2.0);
}

QVariantMap DKLineDash::encodeWithCoder() const
{
    QVariantList values;
    for (qreal value : getDashPattern())
        values.append(value);
    return { { QStringLiteral("pattern"), values },
             { QStringLiteral("phase"), geometry::roundedToSinglePrecision(m_phase) },
             { QStringLiteral("count"), qint64(m_count) },
             { QStringLiteral("scale_to_width"), m_scaleToLineWidth } };
}

DKLineDash DKLineDash::initWithCoder(const QVariantMap &archive)
{
    DKLineDash dash;
    dash.m_pattern = {};
    const qint64 stored = archive.value(QStringLiteral("count")).toLongLong();
    const QVariantList values = archive.value(QStringLiteral("pattern")).toList();
    // A count out of range falls back to the maximum, and the number of values then bounds it, so
    // that values.at stays in range. A count of 3 with two values gives 2; a missing count reads
    // as 0 and gives an empty dash.
    const qsizetype limit = stored < 0 || stored >= kMaximumCount ? kMaximumCount : stored;
    dash.m_count = static_cast<int>(std::min(limit, values.size()));
    for (int i = 0; i < dash.m_count; ++i)
        dash.m_pattern[i] = values.at(i).toDouble();
    dash.m_scaleToLineWidth = archive.value(QStringLiteral("scale_to_width")).toBool();
    dash.setPhase(geometry::roundedToSinglePrecision(archive.value(QStringLiteral("phase")).toDouble()));
    // Kept within the length in the precision it is archived in, so that it
    // reads back the same.
    dash.m_phase = geometry::singlePrecisionAtMost(dash.m_phase);
    return dash;
}

// Compares just the entries in use, without tolerance.
bool DKLineDash::operator==(const DKLineDash &other) const
{
    return getDashPattern() == other.getDashPattern() && m_phase == other.m_phase
        && m_scaleToLineWidth == other.m_scaleToLineWidth;
}
