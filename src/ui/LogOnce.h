#pragma once

// Writes a formatted line to the log unless exactly the same text was written
// through here before in this process. Repeated framework complaints (an
// unknown layout tag met on every screen load) so appear once.
void log_once(const char* format, ...) __attribute__((format(printf, 1, 2)));
