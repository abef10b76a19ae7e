// The save of the record window (its confirm button): tests what was typed,
// asks its questions, then writes the kvarel, its regulation entries, the
// unfulfilled copy and the move of the window's own tasks in one transaction.
// In that transaction a field the user left as loaded, and so the regulation
// entries left as loaded, keep what another copy stored meanwhile, and the
// significance is computed from the grades as written and the scales and
// algorithm the transaction reads. An edit or a delete writes only while the
// number still holds the kvarel the window loaded: an edit of a kvarel gone
// meanwhile fails with the row failure message, a delete of one leaves
// everything as it is. The rights of the parts are read again in the
// transaction: a part whose right was taken meanwhile keeps what is stored,
// and a delete without every part's right is refused.
#pragma once

namespace zrv {

class frmKvarely;

enum class KvarelSaveOutcome {
    Closed,    // written, nothing had changed, or nothing left to delete: the window closes
    KeptOpen,  // refused, declined or failed: nothing was written
};

// Carries out the action the window was loaded with; a failure rolls every
// statement back and shows the failure message.
KvarelSaveOutcome saveKvarel(frmKvarely& window);

}  // namespace zrv
