# Lists the longest function bodies of a source tree: a definition starts at
# a line in column 0 (or class-indented by 2) that names a function, and
# runs to its matching closing brace.
import sys,re,os
res=[]
for root,_,files in os.walk(sys.argv[1]):
  for f in files:
    if not f.endswith(('.cc','.h')): continue
    p=os.path.join(root,f); L=open(p,encoding='utf-8',errors='replace').read().split('\n')
    i=0
    while i<len(L):
      line=L[i]
      m=re.match(r'^( {0,2})[A-Za-z~][\w:<>,&*\s~]*\(',line)
      if m and not re.match(r'^\s*(namespace|struct|class|enum|if|for|while|switch|return|case|using|typedef|#)',line) and ';' not in line.split('//')[0][-2:]:
        # find the opening brace of the body within 6 lines, not preceded by ';'
        j=i; body=None
        while j<len(L) and j<i+8:
          t=L[j].split('//')[0].rstrip()
          if t.endswith(';') : break
          if t.endswith('{'): body=j; break
          j+=1
        if body is None: i+=1; continue
        d=0; k=body; started=False
        while k<len(L):
          s=re.sub(r'"(\\.|[^"\\])*"','""',L[k]); s=re.sub(r"'(\\.|[^'\\])'","''",s); s=s.split('//')[0]
          if k==i and '(' in s: s=s[s.index('('):]
          d+=s.count('{')-s.count('}')
          if '{' in s: started=True
          if started and d<=0: break
          k+=1
        res.append((k-i+1,p,i+1,line.strip()[:70])); i=k+1
      else: i+=1
res.sort(reverse=True)
for r in res[:int(sys.argv[2]) if len(sys.argv)>2 else 20]: print(*r)
