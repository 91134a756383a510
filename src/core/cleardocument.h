// Closing the current document: the one operation that empties the shared CurrentDocument record
// when the document that was open stops being valid.
#pragma once

namespace qf {

// Every field of CurrentDocument back to "no document": numbers 0, texts and the 25 values
// empty, no pages. It only assigns, so it cannot fail.
void ClearCurrentDocument();

} // namespace qf
