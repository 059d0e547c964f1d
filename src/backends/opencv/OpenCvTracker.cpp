/*
 * Finds a printed picture in camera frames and works out where it lies relative to the camera.
 * Track follows the homography from the previous frame and searches the whole frame only when
 * there is none or it is lost. PoseOf then carries nine marks through the homography and solves
 * for the pose that puts them there. The last homography is kept between calls, so frames should
 * come in the order they were taken.
 */
#include "backends/opencv/OpenCvTracker.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "backends/opencv/PrintLocator.h"

namespace tk::backends {
namespace {

/// Grey, with row 0 at the top.
cv::Mat ToGrey(const Texture& texture) {
    // This wraps the texture's pixels without copying them. They are only read, and the flip works
    // on the grey copy.
    const cv::Mat rgba(texture.Height(), texture.Width(), CV_8UC4, const_cast<Color32*>(texture.Pixels().data()));
    cv::Mat grey;
    cv::cvtColor(rgba, grey, cv::COLOR_RGBA2GRAY);
    cv::flip(grey, grey, 0);
    return grey;
}

/// OpenCV's camera looks along +z with y down.
Vec3 FromCameraAxes(const cv::Vec3d& v) { return {float(v[0]), float(-v[1]), float(v[2])}; }

class OpenCvTracker : public PictureTracker {
public:
    OpenCvTracker(const Texture& picture, float printedWidth) : locator(ToGrey(picture)) {
        const cv::Size2d pixels = locator.PictureSize();
        const double printedHeight = printedWidth * picture.Size().y / picture.Size().x;
        for (const double u : {0.1, 0.5, 0.9}) {
            for (const double v : {0.1, 0.5, 0.9}) {
                // The origin is the middle of the paper, with y running down as rows do. A print
                // 0.2 wide has its marks at x = -0.08, 0 and 0.08.
                marksOnPaper.emplace_back((u - 0.5) * printedWidth, (v - 0.5) * printedHeight, 0);
                // Whole numbers are the centres of pixels, hence the half: the middle of 640
                // columns is 319.5.
                marksInPicture.emplace_back(u * pixels.width - 0.5, v * pixels.height - 0.5);
            }
        }
    }

    std::optional<Pose> Track(const Texture& frame, float horizontalFieldOfView) override {
        constexpr int kSmallestFrame = 64;
        if (std::min(frame.Width(), frame.Height()) < kSmallestFrame) return std::nullopt;
        const cv::Mat grey = ToGrey(frame);
        if (last) last = locator.Follow(grey, *last);
        if (!last) {
            last = locator.Search(grey);
            // A match from the search is refined by following it twice in the same frame. If
            // either pass loses it, the result is empty and the next frame is searched again.
            for (int pass = 0; pass < 2 && last; ++pass) last = locator.Follow(grey, *last);
        }
        return last ? PoseOf(*last, grey.size(), horizontalFieldOfView) : std::nullopt;
    }

private:
    std::optional<Pose> PoseOf(const cv::Matx33d& homography, cv::Size2d frame, float fieldOfView) const {
        // A frame 640 wide with a 90 degree view gives 320 / tan(45°) = 320 pixels. The same value
        // serves both axes, so pixels are taken as square.
        const double focal = frame.width / 2 / std::tan(fieldOfView * kDegToRad / 2);
        const cv::Matx33d lens(focal, 0, (frame.width - 1) / 2, 0, focal, (frame.height - 1) / 2, 0, 0, 1);
        std::vector<cv::Point2d> marksInFrame;
        cv::perspectiveTransform(marksInPicture, marksInFrame, homography);
        cv::Vec3d turn, position;
        // This solver is meant for points in one plane, which the marks are, with z = 0. Its
        // answer is the starting point for the refinement below.
        if (!cv::solvePnP(marksOnPaper, marksInFrame, lens, cv::noArray(), turn, position, false, cv::SOLVEPNP_IPPE)) {
            return std::nullopt;
        }
        cv::solvePnPRefineLM(marksOnPaper, marksInFrame, lens, cv::noArray(), turn, position);
        cv::Matx33d axes;
        cv::Rodrigues(turn, axes);
        // With x to the right and y down, z runs into the paper, so -z points out of its face.
        const Vec3 outOfPaper = FromCameraAxes(axes * cv::Vec3d(0, 0, -1));
        const Pose pose{FromCameraAxes(position),
                        Quat::LookRotation(outOfPaper, FromCameraAxes(axes * cv::Vec3d(0, 1, 0)))};
        // A position that is not finite or not in front of the camera counts as not found.
        return IsFinite(pose.position) && pose.position.z > 0 ? std::optional(pose) : std::nullopt;
    }

    PrintLocator locator;
    std::vector<cv::Point3d> marksOnPaper;
    std::vector<cv::Point2d> marksInPicture;
    std::optional<cv::Matx33d> last;
};

}  // namespace

// The thread setting is global to OpenCV, so it affects its other users in the process too.
std::unique_ptr<PictureTracker> MakeOpenCvTracker(const Texture& picture, float printedWidth) {
    // Tracking has a thread of its own, and the other cores are needed for drawing.
    cv::setNumThreads(0);
    return std::make_unique<OpenCvTracker>(picture, printedWidth);
}

}  // namespace tk::backends
