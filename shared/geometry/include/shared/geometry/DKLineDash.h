#pragma once

#include "platform/graphics/BezierPath.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

// A dash: up to eight alternating drawn and skipped lengths (starting with a
// drawn one), a phase, and whether the lengths are multiples of the line
// width of the path the dash is applied to. A plain value: copies are
// independent.
class DKLineDash
{
public:
    static constexpr int kMaximumCount = 8;

    // 5, 5, phase 0, scaled to the line width.
    DKLineDash() = default;

    static DKLineDash defaultDash() { return {}; }
    // A dash of the first `count` values, scaled to the line width; nothing
    // (reported as a caller's error) for more than eight values.
    static std::optional<DKLineDash> dashWithPattern(const qreal *pattern, int count);

    // --- Named dashes (process-wide, empty until something registers) -------
    static std::optional<DKLineDash> dashWithName(const QString &name);
    // Replaces any dash of that name.
    static void registerDash(const DKLineDash &dash, const QString &name);
    // Every registered dash, ordered by name.
    static QList<DKLineDash> registeredDashes();

    // Copies the first `count` values: none for a count of 0 or less, at most
    // eight. Values beyond the count keep what they held.
    void setDashPattern(const qreal *pattern, int count);
    // The values in use.
    QList<qreal> getDashPattern() const;
    int count() const { return m_count; }
    // The phase is kept between 0 and length(); a NaN phase is refused (the
    // phase stays as it was).
    void setPhase(qreal phase);
    qreal phase() const { return m_phase; }
    // The sum of the values in use.
    qreal length() const;
    void setScalesToLineWidth(bool scales) { m_scaleToLineWidth = scales; }
    bool scalesToLineWidth() const { return m_scaleToLineWidth; }
    // Sets value `index` (0 … 7) to the number in single precision and the
    // count to index + 1; other indexes are ignored.
    void setValue(qreal number, int index);

    // Gives the path this dash (each value times the path's line width when
    // scaling) with the dash's phase or `phase`, which is not scaled; no
    // values give a solid line.
    void applyToPath(platform::BezierPath &path) const;
    void applyToPath(platform::BezierPath &path, qreal phase) const;

    // "(dash 5.0 5.0 )": each value with one decimal and a blank.
    QString styleScript() const;
    // A line across the middle of an image of `size`, stroked black
    // `strokeWidth` wide with butt caps and this dash; a null image for an
    // empty size.
    QImage dashSwatchImageWithSize(const QSizeF &size, qreal strokeWidth) const;
    // 80 × 4, stroke width 2.
    QImage standardDashSwatchImage() const;

    // The archived form: "pattern" (the values in use), "phase" (single
    // precision), "count" and "scale_to_width".
    QVariantMap encodeWithCoder() const;
    // Reads the archived form: at most eight values, and no more than the
    // archive holds; the phase is a single-precision value within the values'
    // length (0 when it is NaN), so what is read archives and reads back alike.
    static DKLineDash initWithCoder(const QVariantMap &archive);

    // Same values in use, phase and scaling.
    bool operator==(const DKLineDash &other) const;

private:
    std::array<qreal, kMaximumCount> m_pattern { 5.0, 5.0 };
    qreal m_phase = 0.0;
    int m_count = 2;
    bool m_scaleToLineWidth = true;
};
