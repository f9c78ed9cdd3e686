#pragma once

// The UI toolkit, whole. Everything in it belongs to the main thread; docs/ui.md tells how it fits together.

#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/recycling_list.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/events/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text/text.h"
#include "platform/ui/tween.h"
