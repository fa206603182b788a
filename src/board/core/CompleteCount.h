#pragma once
// How many pieces of a level are in the Complete state, and how many of those lie on the picture's
// frame. Only the Complete states change it: they count their piece in on entry and initialisation
// and out when they are left, replaced by another state or destroyed. The progress queries read it
// to refuse an unfinished board without walking it, so a group of hundreds locking at once does not
// walk the grid once per piece.
namespace tessavel {

class CompleteCount {
public:
    int pieces() const { return pieces_; }
    int framePieces() const { return frame_; }

    void Add(bool frame) {
        ++pieces_;
        if (frame) ++frame_;
    }
    void Remove(bool frame) {
        if (pieces_ > 0) --pieces_;
        if (frame && frame_ > 0) --frame_;
    }

private:
    int pieces_ = 0;
    int frame_ = 0;
};

}  // namespace tessavel
