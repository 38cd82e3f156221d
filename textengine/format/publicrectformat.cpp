// The host interface: a formatter over the host's four procedures, run once for one block.
#include "textengine/include/publicrectformat.h"

#include "platform/core/globalmem.h"
#include "textengine/format/hostrunbuffers.h"
#include "textengine/format/nestedbuffers.h"
#include "textengine/format/rectformat.h"

PUBLICRECTFORMAT::PUBLICRECTFORMAT(PROCS* pProcs, PLACERECT* pPlace, BLKATTR* pAttr, OPBLOCK* pBlock,
                                   LINEENV* pLineEnv, int nBaseSize)
    : m_pHostBlock(pBlock)
{
    // The formatter, its block state and its line arrays are made in the thread's kept set when
    // it is free; the output buffer is always a new one, as it goes to the host.
    m_pLent = LendHostRunBuffers();
    if (m_pLent) {
        m_pBlockState = pBlock ? &m_pLent->BlockState.emplace(*pBlock) : &m_pLent->BlockState.emplace();
        m_pFormat = &m_pLent->Formatter.emplace();
        m_pFormat->BorrowBuffers(nullptr, m_pLent);
    } else {
        m_pBlockState = pBlock ? new OP_BLOCKBASE(*pBlock) : new OP_BLOCKBASE;
        m_pFormat = new RECTFORMAT;
    }
    if (pAttr)
        m_pFormat->SetBlkAttr(*pAttr);
    PLACERECT place = pPlace ? *pPlace : PLACERECT{};
    m_pFormat->SetPlaceRect(place);
    const UINT endAnyPair = m_pFormat->IsEndAnyPair() ? 1 : 0;
    m_pFormat->Init(reinterpret_cast<void*>(pProcs->UngetChars), reinterpret_cast<void*>(pProcs->GetChar),
                    reinterpret_cast<void*>(pProcs->ReadBlock), reinterpret_cast<void*>(pProcs->Remaining),
                    endAnyPair, nBaseSize, place.right - place.left, nullptr, nullptr, m_pBlockState, pLineEnv);
    m_pFormat->SetHostMode(1);
}

PUBLICRECTFORMAT::~PUBLICRECTFORMAT()
{
    // An output that EndFormat never handed over has no other owner.
    if (!m_hDest && m_pFormat->GetDestHandle()) {
        m_pFormat->UnlockDestBuf();
        GlobalFree(m_pFormat->GetDestHandle());
        // Freed: the formatter must not give it back to the kept set.
        m_pFormat->ForgetDestBuf();
    }
    if (m_pLent) {
        // The formatter gives the set back as it ends; nothing lends it again before its block
        // state is gone too.
        m_pLent->Formatter.reset();
        m_pLent->BlockState.reset();
        return;
    }
    delete m_pFormat;
    delete m_pBlockState;
}

void PUBLICRECTFORMAT::SetPlaceRect(PLACERECT place) { m_pFormat->SetPlaceRect(place); }

PLACERECT PUBLICRECTFORMAT::GetPlaceRect() const { return m_pFormat->GetPlaceRect(); }

UINT PUBLICRECTFORMAT::DoFormat(FORMATPARAM* pParam)
{
    FORMATPARAM param = pParam ? *pParam : FORMATPARAM{};
    m_pFormat->EmptyTxtRect();
    if (param.nTakeOver > 0) {
        // A take-over that cannot fit the block's limit is a block too long: nothing is read,
        // so the host keeps all of it as overflow.
        if (param.nTakeOver >= DESTBUF_TOOLONG) {
            m_pFormat->ReportTooLong();
            return 0;
        }
        m_pFormat->AllocDestBuf(param.nTakeOver + DESTBUF_INITCELLS);
        if (m_pFormat->ReadUnformatText(param.nTakeOver))
            m_pFormat->SetStartY(param.nStartY);
    } else {
        m_pFormat->AllocDestBuf(m_pFormat->HostStartCells());
        m_pFormat->SetStartY(param.nStartY);
    }
    m_pFormat->SetDC(param.hDC);
    const BOOL interactive = (param.nMode & FORMATMODE_INTERACTIVE) != 0;
    m_pFormat->SetCollectRefresh(interactive);
    m_pFormat->SetRedraw(interactive);
    // Nothing has read or changed the working environment since Init copied it as the start
    // environment: the first line's difference from it is known to be none.
    m_pFormat->m_bEnvAsStarted = param.nTakeOver <= 0;
    m_rcUsed = m_pFormat->FormRect(0, 0, 0);
    m_pFormat->m_bEnvAsStarted = false;
    m_pFormat->UnlockDestBuf();
    return interactive && m_pFormat->GetStoppedEarly() ? DOFORMAT_RESYNCED : 0;
}

void PUBLICRECTFORMAT::EndFormat()
{
    if (m_pHostBlock)
        m_pBlockState->CopyTo(m_pHostBlock);
    m_pFormat->UnlockDestBuf();
    HGLOBAL hDest = m_pFormat->GetDestHandle();
    const int nLen = m_pFormat->GetDestUsed();
    if (hDest && nLen > 0) {
        m_hDest = hDest;
        m_nDestLen = nLen;
    } else {
        if (hDest)
            GlobalFree(hDest);
        m_hDest = nullptr;
        m_nDestLen = 0;
    }
    m_pFormat->ForgetDestBuf();
}
