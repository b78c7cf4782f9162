// Keeps the reader's own debug lines out of the tool's output.
#pragma once

// Drops debug messages of the category "maintoolbar.config"; everything else goes to
// the handler that was installed before.
void installReaderLogFilter();
