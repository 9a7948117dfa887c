// The FFmpeg functions this facility calls, each forwarding to the library's
// own, found the first time it is called (FfmpegLibraries.h). They have the
// signatures of FFmpeg's headers, which the compiler holds them to, and are
// hidden: only this library's calls reach them, while any other code that
// links FFmpeg itself still calls FFmpeg straight.

#include "FfmpegLibraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/avstring.h>
#include <libavutil/buffer.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/hwcontext.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstddef>
#include <tuple>

// The signatures are taken apart by templates, which see no function attributes
// such as FFmpeg's warn_unused_result: those stay with the headers' declarations.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace platform::av {

namespace {

template<typename>
struct FfmpegSignature;

template<typename R, typename... A>
struct FfmpegSignature<R (*)(A...)>
{
    using Result = R;
    template<std::size_t Index>
    using Argument = std::tuple_element_t<Index, std::tuple<A...>>;
};

template<auto Function>
using FfmpegResult = typename FfmpegSignature<decltype(Function)>::Result;

template<auto Function, std::size_t Index>
using FfmpegArgument = typename FfmpegSignature<decltype(Function)>::template Argument<Index>;

// The library's own function of the forwarder Function.
template<auto Function>
decltype(Function) ffmpegOwn(FfmpegLibrary library, const char *name)
{
    static const auto function = reinterpret_cast<decltype(Function)>(ffmpegFunction(library, name));
    return function;
}

} // namespace

} // namespace platform::av

#define PIXMOSA_FFMPEG_ARGUMENT(name, index) platform::av::FfmpegArgument<&::name, index> a##index
#define PIXMOSA_FFMPEG_FORWARD(library, name, parameters, arguments)                                     \
    extern "C" __attribute__((visibility("hidden"))) platform::av::FfmpegResult<&::name> name parameters \
    {                                                                                                    \
        return platform::av::ffmpegOwn<&::name>(platform::av::FfmpegLibrary::library, #name) arguments;  \
    }
#define PIXMOSA_FFMPEG_FORWARD_0(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (), ())
#define PIXMOSA_FFMPEG_FORWARD_1(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0)), (a0))
#define PIXMOSA_FFMPEG_FORWARD_2(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1)), (a0, a1))
#define PIXMOSA_FFMPEG_FORWARD_3(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2)), (a0, a1, a2))
#define PIXMOSA_FFMPEG_FORWARD_4(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3)), (a0, a1, a2, a3))
#define PIXMOSA_FFMPEG_FORWARD_5(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3), PIXMOSA_FFMPEG_ARGUMENT(name, 4)), (a0, a1, a2, a3, a4))
#define PIXMOSA_FFMPEG_FORWARD_6(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3), PIXMOSA_FFMPEG_ARGUMENT(name, 4), PIXMOSA_FFMPEG_ARGUMENT(name, 5)), (a0, a1, a2, a3, a4, a5))
#define PIXMOSA_FFMPEG_FORWARD_7(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3), PIXMOSA_FFMPEG_ARGUMENT(name, 4), PIXMOSA_FFMPEG_ARGUMENT(name, 5), PIXMOSA_FFMPEG_ARGUMENT(name, 6)), (a0, a1, a2, a3, a4, a5, a6))
#define PIXMOSA_FFMPEG_FORWARD_8(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3), PIXMOSA_FFMPEG_ARGUMENT(name, 4), PIXMOSA_FFMPEG_ARGUMENT(name, 5), PIXMOSA_FFMPEG_ARGUMENT(name, 6), PIXMOSA_FFMPEG_ARGUMENT(name, 7)), (a0, a1, a2, a3, a4, a5, a6, a7))
#define PIXMOSA_FFMPEG_FORWARD_9(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3), PIXMOSA_FFMPEG_ARGUMENT(name, 4), PIXMOSA_FFMPEG_ARGUMENT(name, 5), PIXMOSA_FFMPEG_ARGUMENT(name, 6), PIXMOSA_FFMPEG_ARGUMENT(name, 7), PIXMOSA_FFMPEG_ARGUMENT(name, 8)), (a0, a1, a2, a3, a4, a5, a6, a7, a8))
#define PIXMOSA_FFMPEG_FORWARD_10(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3), PIXMOSA_FFMPEG_ARGUMENT(name, 4), PIXMOSA_FFMPEG_ARGUMENT(name, 5), PIXMOSA_FFMPEG_ARGUMENT(name, 6), PIXMOSA_FFMPEG_ARGUMENT(name, 7), PIXMOSA_FFMPEG_ARGUMENT(name, 8), PIXMOSA_FFMPEG_ARGUMENT(name, 9)), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9))
#define PIXMOSA_FFMPEG_FORWARD_11(library, name) PIXMOSA_FFMPEG_FORWARD(library, name, (PIXMOSA_FFMPEG_ARGUMENT(name, 0), PIXMOSA_FFMPEG_ARGUMENT(name, 1), PIXMOSA_FFMPEG_ARGUMENT(name, 2), PIXMOSA_FFMPEG_ARGUMENT(name, 3), PIXMOSA_FFMPEG_ARGUMENT(name, 4), PIXMOSA_FFMPEG_ARGUMENT(name, 5), PIXMOSA_FFMPEG_ARGUMENT(name, 6), PIXMOSA_FFMPEG_ARGUMENT(name, 7), PIXMOSA_FFMPEG_ARGUMENT(name, 8), PIXMOSA_FFMPEG_ARGUMENT(name, 9), PIXMOSA_FFMPEG_ARGUMENT(name, 10)), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10))

// libavutil
PIXMOSA_FFMPEG_FORWARD_5(Util, av_buffer_create)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_buffer_unref)
PIXMOSA_FFMPEG_FORWARD_2(Util, av_channel_layout_channel_from_index)
PIXMOSA_FFMPEG_FORWARD_2(Util, av_channel_layout_copy)
PIXMOSA_FFMPEG_FORWARD_2(Util, av_channel_layout_default)
PIXMOSA_FFMPEG_FORWARD_2(Util, av_channel_layout_index_from_channel)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_channel_layout_uninit)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_dict_free)
PIXMOSA_FFMPEG_FORWARD_4(Util, av_dict_get)
PIXMOSA_FFMPEG_FORWARD_4(Util, av_dict_set)
PIXMOSA_FFMPEG_FORWARD_4(Util, av_dict_set_int)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_display_rotation_get)
PIXMOSA_FFMPEG_FORWARD_0(Util, av_frame_alloc)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_frame_clone)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_frame_free)
PIXMOSA_FFMPEG_FORWARD_2(Util, av_frame_get_buffer)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_frame_make_writable)
PIXMOSA_FFMPEG_FORWARD_2(Util, av_frame_move_ref)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_frame_unref)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_free)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_freep)
PIXMOSA_FFMPEG_FORWARD_5(Util, av_hwdevice_ctx_create)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_hwframe_ctx_alloc)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_hwframe_ctx_init)
PIXMOSA_FFMPEG_FORWARD_3(Util, av_hwframe_get_buffer)
PIXMOSA_FFMPEG_FORWARD_3(Util, av_hwframe_transfer_data)
PIXMOSA_FFMPEG_FORWARD_7(Util, av_log_format_line2)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_log_set_callback)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_malloc)
PIXMOSA_FFMPEG_FORWARD_3(Util, av_match_list)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_pix_fmt_desc_get)
PIXMOSA_FFMPEG_FORWARD_3(Util, av_rescale_q)
PIXMOSA_FFMPEG_FORWARD_4(Util, av_rescale_q_rnd)
PIXMOSA_FFMPEG_FORWARD_1(Util, av_sample_fmt_is_planar)
PIXMOSA_FFMPEG_FORWARD_3(Util, av_strerror)

// libavcodec
PIXMOSA_FFMPEG_FORWARD_1(Codec, av_get_bits_per_sample)
PIXMOSA_FFMPEG_FORWARD_2(Codec, av_new_packet)
PIXMOSA_FFMPEG_FORWARD_0(Codec, av_packet_alloc)
PIXMOSA_FFMPEG_FORWARD_1(Codec, av_packet_free)
PIXMOSA_FFMPEG_FORWARD_3(Codec, av_packet_rescale_ts)
PIXMOSA_FFMPEG_FORWARD_1(Codec, av_packet_unref)
PIXMOSA_FFMPEG_FORWARD_1(Codec, avcodec_alloc_context3)
PIXMOSA_FFMPEG_FORWARD_1(Codec, avcodec_descriptor_get)
PIXMOSA_FFMPEG_FORWARD_1(Codec, avcodec_find_decoder)
PIXMOSA_FFMPEG_FORWARD_1(Codec, avcodec_find_encoder_by_name)
PIXMOSA_FFMPEG_FORWARD_1(Codec, avcodec_flush_buffers)
PIXMOSA_FFMPEG_FORWARD_1(Codec, avcodec_free_context)
PIXMOSA_FFMPEG_FORWARD_1(Codec, avcodec_get_name)
PIXMOSA_FFMPEG_FORWARD_3(Codec, avcodec_open2)
PIXMOSA_FFMPEG_FORWARD_2(Codec, avcodec_parameters_from_context)
PIXMOSA_FFMPEG_FORWARD_2(Codec, avcodec_parameters_to_context)
PIXMOSA_FFMPEG_FORWARD_2(Codec, avcodec_receive_frame)
PIXMOSA_FFMPEG_FORWARD_2(Codec, avcodec_receive_packet)
PIXMOSA_FFMPEG_FORWARD_2(Codec, avcodec_send_frame)
PIXMOSA_FFMPEG_FORWARD_2(Codec, avcodec_send_packet)

// libavformat
PIXMOSA_FFMPEG_FORWARD_6(Format, av_find_best_stream)
PIXMOSA_FFMPEG_FORWARD_3(Format, av_guess_sample_aspect_ratio)
PIXMOSA_FFMPEG_FORWARD_3(Format, av_index_search_timestamp)
PIXMOSA_FFMPEG_FORWARD_2(Format, av_interleaved_write_frame)
PIXMOSA_FFMPEG_FORWARD_6(Format, av_probe_input_buffer2)
PIXMOSA_FFMPEG_FORWARD_2(Format, av_read_frame)
PIXMOSA_FFMPEG_FORWARD_4(Format, av_seek_frame)
PIXMOSA_FFMPEG_FORWARD_3(Format, av_stream_get_side_data)
PIXMOSA_FFMPEG_FORWARD_2(Format, av_write_frame)
PIXMOSA_FFMPEG_FORWARD_1(Format, av_write_trailer)
PIXMOSA_FFMPEG_FORWARD_0(Format, avformat_alloc_context)
PIXMOSA_FFMPEG_FORWARD_4(Format, avformat_alloc_output_context2)
PIXMOSA_FFMPEG_FORWARD_1(Format, avformat_close_input)
PIXMOSA_FFMPEG_FORWARD_2(Format, avformat_find_stream_info)
PIXMOSA_FFMPEG_FORWARD_1(Format, avformat_flush)
PIXMOSA_FFMPEG_FORWARD_1(Format, avformat_free_context)
PIXMOSA_FFMPEG_FORWARD_2(Format, avformat_index_get_entry)
PIXMOSA_FFMPEG_FORWARD_2(Format, avformat_new_stream)
PIXMOSA_FFMPEG_FORWARD_4(Format, avformat_open_input)
PIXMOSA_FFMPEG_FORWARD_6(Format, avformat_seek_file)
PIXMOSA_FFMPEG_FORWARD_2(Format, avformat_write_header)
PIXMOSA_FFMPEG_FORWARD_7(Format, avio_alloc_context)
PIXMOSA_FFMPEG_FORWARD_1(Format, avio_closep)
PIXMOSA_FFMPEG_FORWARD_1(Format, avio_context_free)
PIXMOSA_FFMPEG_FORWARD_1(Format, avio_flush)
PIXMOSA_FFMPEG_FORWARD_3(Format, avio_open)
PIXMOSA_FFMPEG_FORWARD_5(Format, avio_open2)

// libswscale
PIXMOSA_FFMPEG_FORWARD_1(Scale, sws_freeContext)
PIXMOSA_FFMPEG_FORWARD_11(Scale, sws_getCachedContext)
PIXMOSA_FFMPEG_FORWARD_1(Scale, sws_getCoefficients)
PIXMOSA_FFMPEG_FORWARD_10(Scale, sws_getContext)
PIXMOSA_FFMPEG_FORWARD_7(Scale, sws_scale)
PIXMOSA_FFMPEG_FORWARD_8(Scale, sws_setColorspaceDetails)

// libswresample
PIXMOSA_FFMPEG_FORWARD_9(Resample, swr_alloc_set_opts2)
PIXMOSA_FFMPEG_FORWARD_1(Resample, swr_close)
PIXMOSA_FFMPEG_FORWARD_5(Resample, swr_convert)
PIXMOSA_FFMPEG_FORWARD_2(Resample, swr_drop_output)
PIXMOSA_FFMPEG_FORWARD_1(Resample, swr_free)
PIXMOSA_FFMPEG_FORWARD_2(Resample, swr_get_out_samples)
PIXMOSA_FFMPEG_FORWARD_1(Resample, swr_init)

#pragma GCC diagnostic pop
