/*
 * Decodes a Theora video from an Ogg file held in memory. Opening splits the file into packets:
 * the first three set up the decoder, and the rest are kept as frames. Decode can then jump to a
 * frame by going back to a key frame and decoding forward, because the frames between key frames
 * build on earlier ones. The result is converted from YCbCr to RGB and written bottom row first.
 */
#include "backends/theora/TheoraCodec.h"

#include <theora/theoradec.h>

#include <algorithm>
#include <vector>

namespace tk::backends {
namespace {

using Packet = std::vector<unsigned char>;

constexpr std::size_t kHeaderPackets = 3;

/// The packets of the file's first stream.
std::vector<Packet> Unpack(std::span<const std::uint8_t> file) {
    std::vector<Packet> packets;
    ogg_sync_state pages;
    ogg_sync_init(&pages);
    std::ranges::copy(file, ogg_sync_buffer(&pages, static_cast<long>(file.size())));
    ogg_sync_wrote(&pages, static_cast<long>(file.size()));

    ogg_page page;
    if (ogg_sync_pageout(&pages, &page) == 1) {
        ogg_stream_state stream;
        ogg_stream_init(&stream, ogg_page_serialno(&page));
        do {
            // Pages with another serial number are refused here, so other streams in the file add
            // no packets.
            ogg_stream_pagein(&stream, &page);
            for (ogg_packet packet; ogg_stream_packetout(&stream, &packet) == 1;) {
                // The packet's memory belongs to the Ogg stream and is reused, hence the copy.
                packets.emplace_back(packet.packet, packet.packet + packet.bytes);
            }
        } while (ogg_sync_pageout(&pages, &page) == 1);
        ogg_stream_clear(&stream);
    }
    ogg_sync_clear(&pages);
    return packets;
}

ogg_packet ViewOf(Packet& bytes) {
    ogg_packet packet{};
    packet.packet = bytes.data();
    packet.bytes = static_cast<long>(bytes.size());
    return packet;
}

// The value carries 8 fractional bits: 25600 gives 100, and what falls outside a byte is clamped.
std::uint8_t Channel(int fixedPoint) { return static_cast<std::uint8_t>(std::clamp(fixedPoint >> 8, 0, 255)); }

class TheoraStream final : public VideoStream {
public:
    explicit TheoraStream(std::vector<Packet> packets) {
        th_info_init(&info);
        // At least one frame must follow the headers; otherwise the decoder stays null and the
        // stream is not playable.
        if (packets.size() <= kHeaderPackets) return;

        th_comment comment;
        th_comment_init(&comment);
        th_setup_info* setup = nullptr;
        bool understood = true;
        for (std::size_t i = 0; i < kHeaderPackets && understood; ++i) {
            ogg_packet header = ViewOf(packets[i]);
            // The decoder accepts the first header only when it is marked as the start of the
            // stream.
            header.b_o_s = i == 0;
            understood = th_decode_headerin(&info, &comment, &setup, &header) > 0;
        }
        if (understood && info.pixel_fmt == TH_PF_420) decoder = th_decode_alloc(&info, setup);
        th_setup_free(setup);
        th_comment_clear(&comment);
        frames.assign(std::make_move_iterator(packets.begin() + kHeaderPackets),
                      std::make_move_iterator(packets.end()));
    }

    TheoraStream(const TheoraStream&) = delete;
    TheoraStream& operator=(const TheoraStream&) = delete;

    ~TheoraStream() override {
        th_decode_free(decoder);
        th_info_clear(&info);
    }

    bool IsPlayable() const { return decoder != nullptr; }

    VideoFormat Format() const override {
        return {static_cast<int>(info.pic_width), static_cast<int>(info.pic_height), static_cast<int>(frames.size()),
                static_cast<float>(info.fps_numerator) / static_cast<float>(info.fps_denominator)};
    }

    void Decode(int frame, std::span<Color32> pixels) override {
        // A playable stream has at least one frame, so the upper limit is never below 0.
        frame = std::clamp(frame, 0, static_cast<int>(frames.size()) - 1);
        for (int next = FirstToDecodeFor(frame); next <= frame; ++next) {
            const ogg_packet packet = ViewOf(frames[next]);
            th_decode_packetin(decoder, &packet, nullptr);
        }
        decoded = frame;
        th_ycbcr_buffer planes;
        if (th_decode_ycbcr_out(decoder, planes) == 0) Convert(planes, pixels);
    }

private:
    /// Goes on from the last decoded frame unless a key frame is nearer.
    int FirstToDecodeFor(int frame) {
        // One past the frame skips the decoding loop, as the picture is still in the decoder.
        if (frame == decoded) return frame + 1;
        // With frame 10 decoded, 12 starts at 11 unless 12 is itself a key frame; a step back to 5
        // walks down to a key frame or to 0.
        for (; frame > 0 && frame != decoded + 1; --frame) {
            ogg_packet packet = ViewOf(frames[frame]);
            if (th_packet_iskeyframe(&packet) == 1) break;
        }
        return frame;
    }

    void Convert(const th_ycbcr_buffer planes, std::span<Color32> pixels) const {
        const VideoFormat format = Format();
        for (int y = 0; y < format.height; ++y) {
            const std::ptrdiff_t row = info.pic_y + y;
            const unsigned char* luma = planes[0].data + row * planes[0].stride;
            // Colour has half the resolution both ways in 4:2:0, so rows 6 and 7 share colour row
            // 3.
            const unsigned char* blue = planes[1].data + row / 2 * planes[1].stride;
            const unsigned char* red = planes[2].data + row / 2 * planes[2].stride;
            const auto out = pixels.subspan(static_cast<std::size_t>(format.height - 1 - y) * format.width);
            for (int x = 0; x < format.width; ++x) {
                const unsigned column = info.pic_x + x;
                // Video black, 16, gives 0 and video white, 235, gives 255; the 128 rounds to
                // nearest.
                const int l = 298 * (luma[column] - 16) + 128;
                const int b = blue[column / 2] - 128;
                const int r = red[column / 2] - 128;
                out[x] = {Channel(l + 409 * r), Channel(l - 100 * b - 208 * r), Channel(l + 516 * b), 255};
            }
        }
    }

    th_info info{};
    th_dec_ctx* decoder = nullptr;
    std::vector<Packet> frames;
    // At -1 the next frame in order is 0, so the first call needs no special case.
    int decoded = -1;
};

}  // namespace

std::unique_ptr<VideoStream> TheoraCodec::Open(std::span<const std::uint8_t> file) {
    auto stream = std::make_unique<TheoraStream>(Unpack(file));
    return stream->IsPlayable() ? std::move(stream) : nullptr;
}

}  // namespace tk::backends
