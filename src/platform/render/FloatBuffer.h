#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tk {

/// Numbers that a material draws from. A write shows in the next frame drawn.
class FloatBuffer {
public:
    explicit FloatBuffer(std::size_t count) : values(count) {}

    std::span<const float> Values() const { return values; }
    std::uint32_t Version() const { return version; }
    /// Copies as many as fit.
    void Write(std::span<const float> source) {
        if (source.data() != values.data()) {
            std::copy_n(source.begin(), std::min(source.size(), values.size()), values.begin());
        }
        ++version;
    }

private:
    std::vector<float> values;
    std::uint32_t version = 1;
};

using BoundBuffers = std::map<std::string, std::shared_ptr<FloatBuffer>, std::less<>>;

/// Kernels that work on the buffers bound to them. OpenGL ES 3.0 has no compute stage, so they run on the processor.
struct ComputeProgram {
    struct Kernel {
        std::function<void(const BoundBuffers&)> run;
        BoundBuffers buffers;
    };
    std::vector<Kernel> kernels;

    void Dispatch(int kernel) const { kernels.at(kernel).run(kernels.at(kernel).buffers); }
};

}  // namespace tk
