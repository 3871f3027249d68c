#pragma once

// The program's name as users see it: the caption of every window and message.
inline constexpr char AppName[] = "VPagly";
