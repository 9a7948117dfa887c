#pragma once

#include "platform/av/MediaTimeRange.h"
#include "platform/av/MovieWriter.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

#include <optional>

class KLMovie;

// What a movie render run in the worker ("renderMovie") needs: the project
// frozen as the editor has it at the moment of the export (saved or not, as
// its "MovieElements" XML in this version's format, with the bundle and the
// recording its names are read against), the export preset and container, and the part of the movie
// rendered. It crosses to the worker as a JSON file the caller writes (a
// project may be longer than an argument may be), read back with checks.
struct KLMovieRenderSettings
{
    // The folder of the resources the annotations look up (the asking program's bundle).
    QString resources;
    QString documentPath;
    QString moviePath;
    QByteArray project;
    // A preset of KLAVAssetExportSettings.
    QString preset;
    platform::MovieContainer container = platform::MovieContainer::Mp4;
    // The movie's time rendered; all of it without.
    std::optional<platform::MediaTimeRange> timeRange;

    // The movie's project as it is now; call on the main thread.
    static KLMovieRenderSettings frozen(KLMovie &movie);

    QByteArray toJson() const;
    // An error of kKLJobErrorDomain for what is no such JSON object or holds
    // a value out of range.
    static platform::Result<KLMovieRenderSettings> fromJson(const QByteArray &json);

    bool operator==(const KLMovieRenderSettings &) const = default;
};
