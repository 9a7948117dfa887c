// The FFmpeg functions the media facility calls: forwarders to FFmpeg's own,
// whose libraries are opened at the first call (FfmpegLibraries.h).

#include "FfmpegLibraries.h"

#include "platform/foundation/ForwardedFunctions.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/audio_fifo.h>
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

using platform::av::FfmpegLibrary;
using platform::av::ffmpegLibraries;

// libavutil
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_audio_fifo_alloc)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_audio_fifo_free)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_audio_fifo_read)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_audio_fifo_size)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_audio_fifo_write)
PIXMOSA_FORWARD_5(ffmpegLibraries(), FfmpegLibrary::Util, av_buffer_create)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_buffer_unref)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Util, av_channel_layout_channel_from_index)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Util, av_channel_layout_copy)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Util, av_channel_layout_default)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Util, av_channel_layout_index_from_channel)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_channel_layout_uninit)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_dict_free)
PIXMOSA_FORWARD_4(ffmpegLibraries(), FfmpegLibrary::Util, av_dict_get)
PIXMOSA_FORWARD_4(ffmpegLibraries(), FfmpegLibrary::Util, av_dict_set)
PIXMOSA_FORWARD_4(ffmpegLibraries(), FfmpegLibrary::Util, av_dict_set_int)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_display_rotation_get)
PIXMOSA_FORWARD_0(ffmpegLibraries(), FfmpegLibrary::Util, av_frame_alloc)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_frame_clone)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_frame_free)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Util, av_frame_get_buffer)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_frame_make_writable)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Util, av_frame_move_ref)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_frame_unref)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_free)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_freep)
PIXMOSA_FORWARD_5(ffmpegLibraries(), FfmpegLibrary::Util, av_hwdevice_ctx_create)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_hwframe_ctx_alloc)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_hwframe_ctx_init)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_hwframe_get_buffer)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_hwframe_transfer_data)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_get_sample_fmt)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_get_sample_fmt_name)
PIXMOSA_FORWARD_7(ffmpegLibraries(), FfmpegLibrary::Util, av_log_format_line2)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_log_set_callback)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_malloc)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_match_list)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_pix_fmt_desc_get)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_rescale_q)
PIXMOSA_FORWARD_4(ffmpegLibraries(), FfmpegLibrary::Util, av_rescale_q_rnd)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Util, av_sample_fmt_is_planar)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Util, av_strerror)

// libavcodec
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, av_get_bits_per_sample)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, av_new_packet)
PIXMOSA_FORWARD_0(ffmpegLibraries(), FfmpegLibrary::Codec, av_packet_alloc)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, av_packet_free)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, av_packet_move_ref)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Codec, av_packet_rescale_ts)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, av_packet_unref)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_alloc_context3)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_descriptor_get)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_descriptor_get_by_name)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_find_decoder)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_find_encoder)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_find_encoder_by_name)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_flush_buffers)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_free_context)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_get_name)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_open2)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_parameters_from_context)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_parameters_to_context)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_receive_frame)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_receive_packet)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_send_frame)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Codec, avcodec_send_packet)

// libavformat
PIXMOSA_FORWARD_6(ffmpegLibraries(), FfmpegLibrary::Format, av_find_best_stream)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Format, av_guess_format)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Format, av_guess_sample_aspect_ratio)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Format, av_index_search_timestamp)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Format, av_interleaved_write_frame)
PIXMOSA_FORWARD_6(ffmpegLibraries(), FfmpegLibrary::Format, av_probe_input_buffer2)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Format, av_read_frame)
PIXMOSA_FORWARD_4(ffmpegLibraries(), FfmpegLibrary::Format, av_seek_frame)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Format, av_stream_get_side_data)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Format, av_write_frame)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Format, av_write_trailer)
PIXMOSA_FORWARD_0(ffmpegLibraries(), FfmpegLibrary::Format, avformat_alloc_context)
PIXMOSA_FORWARD_4(ffmpegLibraries(), FfmpegLibrary::Format, avformat_alloc_output_context2)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Format, avformat_close_input)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Format, avformat_find_stream_info)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Format, avformat_flush)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Format, avformat_free_context)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Format, avformat_index_get_entry)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Format, avformat_new_stream)
PIXMOSA_FORWARD_4(ffmpegLibraries(), FfmpegLibrary::Format, avformat_open_input)
PIXMOSA_FORWARD_6(ffmpegLibraries(), FfmpegLibrary::Format, avformat_seek_file)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Format, avformat_write_header)
PIXMOSA_FORWARD_7(ffmpegLibraries(), FfmpegLibrary::Format, avio_alloc_context)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Format, avio_closep)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Format, avio_context_free)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Format, avio_flush)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Format, avio_open)
PIXMOSA_FORWARD_5(ffmpegLibraries(), FfmpegLibrary::Format, avio_open2)
PIXMOSA_FORWARD_3(ffmpegLibraries(), FfmpegLibrary::Format, avio_seek)

// libswscale
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Scale, sws_freeContext)
PIXMOSA_FORWARD_11(ffmpegLibraries(), FfmpegLibrary::Scale, sws_getCachedContext)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Scale, sws_getCoefficients)
PIXMOSA_FORWARD_10(ffmpegLibraries(), FfmpegLibrary::Scale, sws_getContext)
PIXMOSA_FORWARD_7(ffmpegLibraries(), FfmpegLibrary::Scale, sws_scale)
PIXMOSA_FORWARD_8(ffmpegLibraries(), FfmpegLibrary::Scale, sws_setColorspaceDetails)

// libswresample
PIXMOSA_FORWARD_9(ffmpegLibraries(), FfmpegLibrary::Resample, swr_alloc_set_opts2)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Resample, swr_close)
PIXMOSA_FORWARD_5(ffmpegLibraries(), FfmpegLibrary::Resample, swr_convert)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Resample, swr_drop_output)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Resample, swr_free)
PIXMOSA_FORWARD_2(ffmpegLibraries(), FfmpegLibrary::Resample, swr_get_out_samples)
PIXMOSA_FORWARD_1(ffmpegLibraries(), FfmpegLibrary::Resample, swr_init)
