// The zoom view's arithmetic without widgets: zoom factors, the zoom ladder, fitting the page
// into the window and scroll steps.
#pragma once

#include <cstdint>

#include "page/device_mapping.h"

// The zoom setting meaning "fit the page to the window".
inline constexpr int32_t kZoomFit = 0;

// Device pixels per page unit for a percentage on a display of `dpi` pixels per inch, in single
// precision as it has always been computed (25.3999 mm to the inch): 100 % at 96 dpi is 0.0377954.
float ZoomFactorForPercent(int32_t percent, int32_t dpi);

// The page's device size at `zoom`, each axis truncated.
DeviceSize ZoomedSize(DeviceSize base, float zoom);

// The percentage `factor` pixels per page unit show the page at on a display of `dpi`.
double PercentOfFactor(float factor, int32_t dpi);

// The page's device size when it is fitted into `client` with room around it on every side:
// `room` page units (for what is drawn beside the page, such as its shadow) and `roomPixels`
// more. With no room it is FitToAspect's; a client too small for the room fits without it.
DeviceSize FitWithRoom(PageSize page, DeviceSize client, int32_t room, int32_t roomPixels);

// The viewport origin on the screen: minus the scroll position, or, with centring, half the free
// space on each axis where the page is smaller than the client area.
DevicePoint ScreenOrigin(DeviceSize total, DeviceSize client, DevicePoint scroll, bool center);

// Page and line scroll steps in pixels; zero steps are a tenth of the page and of the page step.
struct ScrollSteps {
    DeviceSize page;
    DeviceSize line;
};
ScrollSteps ComputeScrollSteps(DeviceSize total, PageSize pageStep, PageSize lineStep);

// The ladder of the zoom-in and zoom-out commands: 10 .. 800 %, then fit at the top. From fit
// the steps start at `fittedPercent`, the percentage the fitted page is shown at: zoom in goes
// to the smallest step above it, zoom out to the largest step below it, so that zooming out
// never enlarges the page. A setting not on the ladder, or with no step beyond it, is returned
// unchanged.
int32_t ZoomInStep(int32_t percent, double fittedPercent);
int32_t ZoomOutStep(int32_t percent, double fittedPercent);
// Whether the commands are offered: zoom out not at 10 %, neither from fit without a step
// beyond the fitted percentage.
bool CanZoomIn(int32_t percent, double fittedPercent);
bool CanZoomOut(int32_t percent, double fittedPercent);

// A fitted view re-fits on resize only when both sides are non-zero and the smaller exceeds 16.
bool ShouldRefitOnResize(int32_t width, int32_t height);
