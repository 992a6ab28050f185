// The form's timer: the page's setInterval.
#include "platform/widgets/web/Page.h"
#include "platform/widgets/web/WebNative.h"

namespace web {

bool WebTimer::Start(int intervalMs) {
  Stop();
  interval_ = um_page_timer_start(this, intervalMs);
  return interval_ != 0;
}

void WebTimer::Stop() {
  if (interval_ != 0) um_page_timer_stop(interval_);
  interval_ = 0;
}

}  // namespace web
