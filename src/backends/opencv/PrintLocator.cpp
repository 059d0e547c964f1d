/*
 * Finds a known picture in a grey camera frame in two steps, a slow search from nothing and a fine
 * correction of a guess. The constructor prepares two sets of landmarks: corners for following and
 * ORB features for searching. Search matches features over the whole frame and gives a rough
 * homography, which Follow can take as its guess. Follow undoes the guess's perspective, measures
 * the flow that remains at the corners and folds it into the guess. Both answer nothing when too
 * few points agree.
 */
#include "backends/opencv/PrintLocator.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace tk::backends {
namespace {

constexpr int kPictureWidth = 400;
constexpr int kSearchPictureWidth = 800;
constexpr int kFlowLevels = 3;
constexpr int kFewestMatches = 12;
constexpr int kFewestCorners = 20;
constexpr double kLeastLikeness = 0.55;
const cv::Size kFlowWindow(15, 15);

cv::Mat Shrunk(const cv::Mat& image, int width) {
    cv::Mat result;
    cv::resize(image, result, {width, cvRound(double(image.rows) * width / image.cols)}, 0, 0, cv::INTER_AREA);
    return result;
}

/// Takes the room's light out of a picture: the same mean and contrast everywhere, with the finest detail softened.
cv::Mat Levelled(const cv::Mat& grey) {
    const cv::Size neighbourhood(41, 41);
    cv::Mat detail, mean, contrast, result;
    grey.convertTo(detail, CV_32F);
    cv::GaussianBlur(detail, detail, {5, 5}, 1.0);
    cv::blur(detail, mean, neighbourhood);
    detail -= mean;
    cv::blur(cv::abs(detail), contrast, neighbourhood);
    // The 2 keeps a flat area, whose contrast is 0, from being divided by zero. No detail becomes
    // 128, and a pixel that stands out by 18 where the contrast is 18 becomes 40 * 18 / 20 + 128 =
    // 164.
    cv::Mat(detail / (contrast + 2)).convertTo(result, CV_8U, 40, 128);
    return result;
}

bool Sees(const cv::Mat& frame, const cv::Matx33d& homography, cv::Point2f point) {
    constexpr int kMargin = 16;
    const cv::Vec3d p = homography * cv::Vec3d(point.x, point.y, 1);
    // The sign test comes first, since a point behind the camera would still divide into plausible
    // coordinates.
    return p[2] > 0 && cv::Rect2d(kMargin, kMargin, frame.cols - 2 * kMargin, frame.rows - 2 * kMargin)
                           .contains({p[0] / p[2], p[1] / p[2]});
}

/// The correlation of two levelled pictures around the given points, from -1 to 1.
double Likeness(const cv::Mat& a, const std::vector<cv::Point2f>& inA, const cv::Mat& b,
                const std::vector<cv::Point2f>& inB) {
    // The ones keep flat patches at 0 instead of dividing zero by zero.
    double ab = 0, aa = 1, bb = 1;
    cv::Mat patchA, patchB;
    for (size_t i = 0; i < inA.size(); ++i) {
        cv::getRectSubPix(a, kFlowWindow, inA[i], patchA, CV_32F);
        cv::getRectSubPix(b, kFlowWindow, inB[i], patchB, CV_32F);
        patchA -= cv::mean(patchA);
        patchB -= cv::mean(patchB);
        ab += patchA.dot(patchB);
        aa += patchA.dot(patchA);
        bb += patchB.dot(patchB);
    }
    return ab / std::sqrt(aa * bb);
}

}  // namespace

PrintLocator::PrintLocator(const cv::Mat& greyPicture)
    : picture(Levelled(Shrunk(greyPicture, kPictureWidth))), orb(cv::ORB::create(2000)) {
    cv::buildOpticalFlowPyramid(picture, pyramid, kFlowWindow, kFlowLevels);

    cv::Mat inner = cv::Mat::zeros(picture.size(), CV_8U);
    // The flow window reaches 7 pixels to either side of its corner, so a border of 12 keeps it
    // inside the picture.
    inner(cv::Rect(12, 12, picture.cols - 24, picture.rows - 24)) = 255;
    cv::goodFeaturesToTrack(picture, corners, 120, 0.02, 18, inner, 5);

    std::vector<cv::KeyPoint> features;
    orb->detectAndCompute(Shrunk(greyPicture, kSearchPictureWidth), cv::noArray(), features, featureDescriptors);
    // The search picture is twice as wide, but its points are kept in the small picture's pixels:
    // 600 becomes 300.
    for (const auto& feature : features) featurePoints.push_back(feature.pt * kPictureWidth / kSearchPictureWidth);
}

std::optional<cv::Matx33d> PrintLocator::Search(const cv::Mat& frame) const {
    std::vector<cv::KeyPoint> features;
    cv::Mat descriptors;
    orb->detectAndCompute(frame, cv::noArray(), features, descriptors);
    // Also guarantees the two neighbours that the ratio test below reads.
    if (descriptors.rows < kFewestMatches || featureDescriptors.rows < kFewestMatches) return std::nullopt;

    std::vector<std::vector<cv::DMatch>> matches;
    cv::BFMatcher(cv::NORM_HAMMING).knnMatch(descriptors, featureDescriptors, matches, 2);
    std::vector<cv::Point2f> inPicture, inFrame;
    for (const auto& best : matches) {
        // A match counts when it clearly beats the runner-up: 40 against 50 passes, as the limit
        // is 41, but 42 does not.
        if (best[0].distance >= 0.82f * best[1].distance) continue;
        inPicture.push_back(featurePoints[best[0].trainIdx]);
        inFrame.push_back(features[best[0].queryIdx].pt);
    }
    if (std::ssize(inPicture) < kFewestMatches) return std::nullopt;

    cv::Mat agreeing;
    const cv::Mat homography = cv::findHomography(inPicture, inFrame, cv::RANSAC, 5, agreeing);
    if (homography.empty() || cv::countNonZero(agreeing) < kFewestMatches) return std::nullopt;
    return cv::Matx33d(homography);
}

std::optional<cv::Matx33d> PrintLocator::Follow(const cv::Mat& frame, const cv::Matx33d& guess) const {
    std::vector<cv::Point2f> visible;
    for (const auto& corner : corners) {
        if (Sees(frame, guess, corner)) visible.push_back(corner);
    }
    if (std::ssize(visible) < kFewestCorners) return std::nullopt;

    // Seen through a right guess the frame is the picture again, so whatever flow remains is the guess's error.
    cv::Mat flattened;
    // The inverse flag lets the guess map picture pixels to frame pixels, the way it already
    // points, so it needs no inversion.
    cv::warpPerspective(frame, flattened, guess, picture.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    flattened = Levelled(flattened);
    std::vector<cv::Point2f> moved;
    std::vector<uchar> followed;
    cv::calcOpticalFlowPyrLK(pyramid, flattened, visible, moved, followed, cv::noArray(), kFlowWindow, kFlowLevels);

    cv::Mat agreeing;
    const cv::Mat correction = cv::findHomography(visible, moved, cv::RANSAC, 1, agreeing, 300);
    if (correction.empty()) return std::nullopt;
    std::vector<cv::Point2f> from, to;
    for (size_t i = 0; i < visible.size(); ++i) {
        if (!followed[i] || !agreeing.at<uchar>(int(i))) continue;
        from.push_back(visible[i]);
        to.push_back(moved[i]);
    }
    // Of 90 visible corners at least 30 must survive, and of 30 at least 20.
    if (std::ssize(from) < kFewestCorners || from.size() * 3 < visible.size()) return std::nullopt;
    if (Likeness(picture, from, flattened, to) < kLeastLikeness) return std::nullopt;

    // A picture point first moves by the correction, then through the guess into the frame; the
    // other order would apply the correction in frame pixels.
    const cv::Matx33d homography = guess * cv::Matx33d(correction);
    return homography * (1 / homography(2, 2));
}

}  // namespace tk::backends
