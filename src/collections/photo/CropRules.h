#pragma once
// What the photo crop decides from numbers alone: where a picked picture is placed under the
// 1024-unit frame, the frame's corner drags (pivots, shifts, anchors, ignored steps and the shrink
// scale), the zoom into a shrunken frame, the picture view's flips and quarter turns as an on-screen
// map, the square cut from the picture's own pixels through the inverse of its placement, the next
// free photo level id, and the watermark stamped into a saved picture.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextureFormat.h"
#include "engine/core/Vector.h"

namespace tessavel::photo {

inline constexpr const char* kCropPanelName = "CropImageUIPanel";
inline constexpr const char* kSavePanelName = "SaveImageUIPanel";
// Events of the crop panel and its frame.
inline constexpr const char* kCropTextureEvent = "CropTexture";
inline constexpr const char* kCropScaleEndEvent = "CropScaleEnd";
inline constexpr const char* kCropLockActionEvent = "CropLockAction";
inline constexpr const char* kCropResetEvent = "CropReset";
inline constexpr const char* kCropBeginDragEvent = "CropBeginDrag";
inline constexpr const char* kCropOnDragEvent = "CropOnDrag";
inline constexpr const char* kCropOnEndDragEvent = "CropOnEndDrag";
inline constexpr const char* kRefreshMyPhotoListEvent = "RefreshMyPhotoList";

// The frame's side, canvas units; the picture's shorter side spans it at zoom 1.
inline constexpr float kFrameSide = 1024.0f;
inline constexpr float kMinZoom = 1.0f, kMaxZoom = 1000.0f;
inline constexpr float kMinFrameScale = 0.1f;
inline constexpr float kFrameTweenSeconds = 0.2f, kViewTweenSeconds = 0.5f;
// The new puzzle's two pictures.
inline constexpr int kNormalSide = 2048, kLittleSide = 600;
inline constexpr int kJpegQuality = 100;
inline constexpr int kFirstPhotoLevelId = 410000000;

enum class CropDragCornerType { LeftTop = 0, RightTop = 1, RightBottom = 2, LeftBottom = 3 };

// The payload of "CropScaleEnd".
struct CropScaleData {
    CropDragCornerType cropDragCornerType = CropDragCornerType::LeftTop;
    engine::Vector2 ScreenPosition;  // screen pixels of the corner opposite the dragged one
    engine::Vector3 WorldPosition;   // world position of that corner
    float Scale = 1.0f;              // zoom factor to apply to the picture
};

// A picked picture of w x h pixels under the frame: source pixels per canvas unit of its shorter
// side, and its size in canvas units. Empty for a picture without pixels.
struct Placement {
    float sizeFactor = 1.0f;
    engine::Vector2 size;
};
std::optional<Placement> PlacePicture(int width, int height);

CropDragCornerType OppositeCorner(CropDragCornerType corner);

// Drag begin: the frame's pivot moves to the opposite corner and the frame shifts by half its size
// (w x h) so that it stays where it is on screen.
struct CornerPivot {
    engine::Vector2 pivot;
    engine::Vector2 shift;
};
CornerPivot BeginCornerDrag(CropDragCornerType corner, engine::Vector2 frameSize);

// The opposite corner's screen position from the frame's left-bottom (min) and right-top (max)
// screen corners.
engine::Vector2 CornerAnchor(CropDragCornerType corner, engine::Vector2 min, engine::Vector2 max);
// A drag step beyond the anchor on both axes does not change the frame.
bool IgnoredDragStep(CropDragCornerType corner, engine::Vector2 pointer, engine::Vector2 min, engine::Vector2 max);
// The frame's uniform scale for a pointer `distance` pixels from the anchor: 0.1 to 1.
float FrameScaleForDistance(float distance, float maxDistance);
// The zoom the picture takes when a corner is released at frame scale `frameScale`.
float ZoomForFrameScale(float frameScale);

// Zoom into the frame: the picture's new pivot so that point `p` (the anchor in the view's local
// space) stays fixed, for a picture at `localPosition` with `pivot`, uniform `scale` and `size`.
engine::Vector2 ZoomPivot(engine::Vector2 p, engine::Vector2 localPosition, engine::Vector2 pivot, float scale,
                          engine::Vector2 size);

// The picture view's on-screen linear map, an integer 2 x 2 matrix built from 180-degree flips
// about its own axes and quarter turns about its own forward axis. Each change composes in the
// view's own space (the new step acts first).
struct ViewTurn {
    int a = 1, b = 0, c = 0, d = 1;  // screen = (a x + b y, c x + d y)

    bool flipX = false, flipY = false;

    void FlipLeftRight();
    void FlipUpDown();
    // Clockwise on screen in every flip state: -90 degrees about the forward axis when both flips
    // agree, +90 otherwise.
    void TurnClockwise();
    void Reset() { *this = ViewTurn{}; }
    engine::Vector2 Apply(engine::Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    engine::Vector2 Inverse(engine::Vector2 v) const;
    friend bool operator==(const ViewTurn&, const ViewTurn&) = default;
};

// Where the picture lies under the frame, in the frame's space (canvas units, origin at the
// frame's centre, y up): the picture's placement size, its uniform zoom, its centre, and the view's
// turn. A frame point q shows the picture point turn^-1((q - centre)) / zoom.
struct CropPlacement {
    engine::Vector2 size;
    float zoom = 1.0f;
    engine::Vector2 centre;
    ViewTurn turn;
};

// The square under the frame cut from the picture's own pixels (RGBA32 or RGB24, rows from the
// top) into an RGB24 `side` x `side` image: bilinear, averaged over several samples where a pixel
// of the cut covers several of the source; black where the picture does not reach. Empty for an
// empty source or a side below 1.
engine::PixelImage CutSquare(const engine::PixelImage& source, const CropPlacement& placement, int side);

// The first id from 410000000 upward that none of `used` takes.
int NextPhotoLevelId(const std::vector<int>& used);

// Stamps `mark` (RGBA32) into the bottom-right corner of `picture` (RGBA32 or RGB24): every mark
// pixel with alpha above 0 moves the picture pixel towards it by its alpha. A mark larger than the
// picture is clipped to it. False (and nothing changed) for formats it does not take.
bool AddWaterMark(engine::PixelImage& picture, const engine::PixelImage& mark);

// The watermarked copy's path beside `path`: its ".jpg" extension becomes "_water.jpg" (a path
// without that extension gets "_water.jpg" added).
std::string WaterMarkPath(const std::string& path);

}  // namespace tessavel::photo
