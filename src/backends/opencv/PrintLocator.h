#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

namespace tk::backends {

/// Says where a known picture lies in grey camera frames, as the homography from the picture to the frame.
///
/// Both steps compare the frame with the picture itself and never with an earlier frame, so nothing drifts.
class PrintLocator {
public:
    explicit PrintLocator(const cv::Mat& greyPicture);

    /// Searches the whole frame. Slow, and only good to a few pixels.
    std::optional<cv::Matx33d> Search(const cv::Mat& frame) const;

    /// Turns a rough guess into an exact answer, or gives nothing when the picture is not there.
    std::optional<cv::Matx33d> Follow(const cv::Mat& frame, const cv::Matx33d& guess) const;

    /// The size of the picture in the pixels that the homographies start from.
    cv::Size PictureSize() const { return picture.size(); }

private:
    cv::Mat picture;
    std::vector<cv::Mat> pyramid;
    std::vector<cv::Point2f> corners;
    cv::Ptr<cv::ORB> orb;
    std::vector<cv::Point2f> featurePoints;
    cv::Mat featureDescriptors;
};

}  // namespace tk::backends
