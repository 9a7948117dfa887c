/*
 * Builds the video composition for an export: the output size, one black-backed instruction at
 * most, and the compositor that draws it. The size is the crop's, or the whole project's when
 * there is no crop, rounded to whole pixels.
 */
#include "shared/movierender/KLExportVideoComposer.h"

#include "shared/movierender/KLCustomVideoCompositor.h"
#include "shared/movierender/KLMovieLayerInstructionComposer.h"

#include "shared/movie/KLMovieTimeManager.h"

#include "platform/av/Composition.h"

QSize KLExportVideoComposer::renderSize() const
{
    const QRectF crop = mTimeline.finalProjectBounds();
    const QSizeF size = crop.isEmpty() ? mTimeline.originalProjectBounds().size() : crop.size();
    return size.toSize();
}

platform::VideoComposition KLExportVideoComposer::composeWithAsset(const platform::Composition &composition) const
{
    platform::VideoComposition video = platform::VideoComposition::fromProperties(composition);
    video.renderSize = renderSize();
    video.instructions.clear();
    const QList<std::shared_ptr<KLCustomCompositionInstruction>> instructions
        = KLMovieLayerInstructionComposer(mTimeline).layerInstructionsForComposition(composition);
    std::shared_ptr<const KLCustomCompositionInstruction> instruction;
    if (!instructions.isEmpty()) {
        // Set before the compositor gets the instruction as const, since its annotation renderer
        // reads the flag only once, when made.
        instructions.first()->setShouldOptimizeImageDrawing(mShouldOptimizeImageDrawing);
        instruction = instructions.first();
        video.instructions.append({ instruction->timeRange(), {}, Qt::black });
    }
    // With no instruction the compositor gets null and renders black frames.
    video.customCompositor = std::make_shared<KLCustomVideoCompositor>(instruction);
    return video;
}
