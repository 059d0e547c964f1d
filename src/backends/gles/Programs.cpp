/*
 * Builds shader programs from one vertex and one fragment body, with a set of feature bits
 * deciding which parts are compiled in. Use looks the bits up, compiles on the first request, and
 * makes the program current unless it already is. The programs are deleted with the cache, so a
 * context must be current then.
 */
#include "backends/gles/Programs.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tk::backends {
namespace {

// The input locations follow the order of the Attribute enum. Side-on to the sun a surface still
// gets 0.4, and light ends where the dot product reaches about -0.67. Emission is added after
// lighting, so it glows in the dark. `grain` comes from the untransformed position, so the
// dissolving pattern moves with the object.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
uniform mat4 toClip;
uniform mat3 normalToWorld;
uniform vec4 tint;
uniform vec2 cell;
uniform vec3 emission, toSun, sunlight, skylight, groundlight;
centroid out vec4 shade;
out vec2 texel;
out vec3 grain;

void main() {
    gl_Position = toClip * vec4(position, 1.0);
    shade = color * tint;
#if LIT
    vec3 facing = normalize(normalToWorld * normal);
    // The sun reaches a little way round, so that the shady side of a toy keeps its colour.
    float sunny = max(dot(facing, toSun) * 0.6 + 0.4, 0.0);
    shade.rgb *= mix(groundlight, skylight, facing.y * 0.5 + 0.5) + sunlight * sunny * 0.92;
#endif
    shade.rgb += emission;
    texel = vec2(uv.x * cell.x + cell.y, uv.y);
    grain = position * 9.0;
}
)";

// The waves add up to between -3 and 3, and dividing by 6.01 keeps `left` just above 0 when
// `dissolved` is 0 and just below 0 when it is 1, so nothing and then everything is discarded. Fog
// is scaled by the texture's own alpha, to match the premultiplied colour. The last line
// multiplies by the remaining alpha, as SetBlend expects.
constexpr const char* kFragmentShader = R"(
uniform sampler2D picture;
uniform vec3 fogColor;
uniform vec2 fogRange;
uniform float dissolved;
centroid in vec4 shade;
in vec2 texel;
in vec3 grain;
out vec4 pixel;

void main() {
    pixel = shade;
#if TEXTURED
    // Textures are stored premultiplied, so that no dark fringe bleeds in where they are filtered.
    pixel *= texture(picture, texel);
#endif
#if DISSOLVING
    vec3 waves = sin(grain + 1.7 * sin(grain.yzx * 1.3));
    float left = 0.5 + (waves.x + waves.y + waves.z) / 6.01 - dissolved;
    if (left < 0.0) discard;
    if (left < 0.05) pixel.rgb = vec3(1.0, 0.9, 0.4);
#endif
#if FOGGED
    float thickness = clamp((1.0 / gl_FragCoord.w - fogRange.x) * fogRange.y, 0.0, 1.0);
    pixel.rgb = mix(pixel.rgb, fogColor * pixel.a / max(shade.a, 0.001), thickness);
#endif
    pixel.rgb *= shade.a;
}
)";

void Attach(GLuint program, GLenum kind, unsigned features, const char* body) {
    const auto has = [features](Feature feature) { return features & feature ? 1 : 0; };
    // The version has to be the first line of a shader, so the switches go between it and the
    // body. The body is passed as an argument, which leaves its braces alone.
    const std::string source = fmt::format(
        "#version 300 es\nprecision highp float;\n"
        "#define TEXTURED {}\n#define LIT {}\n#define FOGGED {}\n#define DISSOLVING {}\n{}",
        has(kTextured), has(kLit), has(kFogged), has(kDissolving), body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char reason[512] = "";
        glGetShaderInfoLog(shader, sizeof reason, nullptr, reason);
        throw std::runtime_error(fmt::format("the graphics driver refused a shader: {}", reason));
    }
    glAttachShader(program, shader);
    // An attached shader is only marked here, and goes when its program is deleted.
    glDeleteShader(shader);
}

Program Compile(unsigned features) {
    const GLuint id = glCreateProgram();
    Attach(id, GL_VERTEX_SHADER, features, kVertexShader);
    Attach(id, GL_FRAGMENT_SHADER, features, kFragmentShader);
    glLinkProgram(id);
    const auto find = [id](const char* name) { return glGetUniformLocation(id, name); };
    // The order must match the fields of Program. A uniform that a variant does not use gets
    // location -1, which glUniform calls ignore, so callers need not check.
    return {id,
            find("toClip"),
            find("normalToWorld"),
            find("tint"),
            find("emission"),
            find("cell"),
            find("toSun"),
            find("sunlight"),
            find("skylight"),
            find("groundlight"),
            find("fogColor"),
            find("fogRange"),
            find("dissolved")};
}

}  // namespace

Programs::~Programs() {
    for (const auto& [features, program] : compiled) glDeleteProgram(program.id);
}

Program& Programs::Use(unsigned features) {
    // A new entry has id 0, which means not compiled yet. If compiling throws, it stays 0 and the
    // next call tries again. References into a map stay valid as others are added.
    Program& program = compiled[features];
    if (program.id == 0) program = Compile(features);
    // The shortcut holds only as long as programs are switched nowhere else.
    if (inUse != program.id) glUseProgram(inUse = program.id);
    return program;
}

}  // namespace tk::backends
